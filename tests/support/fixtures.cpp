/*
 * Makes test inputs in code and runs work out of process. It builds a font in which every glyph
 * differs, a checker that predicts text pixels from the same rows, and byte-exact PCX files. It
 * also provides file and environment helpers whose destructors undo their changes, a forked child
 * that reports the string its body returned, and an indexed-PNG reader using libpng's simplified
 * API. DistinctFont and TextMismatches both take their glyph bits from DistinctGlyphRow, so the
 * two agree.
 */
#include "support/fixtures.h"

#include <grp.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <unistd.h>
#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fixtures {

// Example: code 'A' (65), row 0 gives (455 + 0 + 1) & 0xFF = 200, whose bits are 11001000.
std::uint8_t DistinctGlyphRow(int code, int row) {
  if (code == ' ') return 0;
  return static_cast<std::uint8_t>((code * 7 + row * 13 + 1) & 0xFF);
}

// Visits every pixel of every cell, width columns by height rows; a set bit must read fg and a
// clear bit bg, and each disagreement counts once.
int TextMismatches(const std::function<int(int, int)>& pixel, std::string_view text, int width, int height, int x,
                   int y, int fg, int bg) {
  int wrong = 0;
  for (std::size_t k = 0; k < text.size(); ++k)
    for (int r = 0; r < height; ++r)
      for (int j = 0; j < width; ++j) {
        const int px = x + static_cast<int>(k) * width + j, py = y + r;
        if (px < 0 || px > 639 || py < 0 || py > 479) continue;
        // Bit 7 of a row byte is the leftmost pixel of the cell.
        const bool set = (DistinctGlyphRow(static_cast<unsigned char>(text[k]), r) >> (7 - j)) & 1;
        if (pixel(px, py) != (set ? fg : bg)) ++wrong;
      }
  return wrong;
}

// Width and height go in the first two bytes, then 16 row bytes for each of the 256 codes from
// offset 2, whatever height is.
Bytes DistinctFont(int width, int height) {
  Bytes f(4098, 0);
  f[0] = static_cast<std::uint8_t>(width);
  f[1] = static_cast<std::uint8_t>(height);
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < 16; ++r) f[2 + 16 * c + r] = DistinctGlyphRow(c, r);
  return f;
}

Bytes EncodePcx(const Pcx& p) {
  // The default rounds the width up to even, e.g. 15 becomes 16; columns past the width are sent
  // as 0.
  const int bpl = p.bytesPerLine >= 0 ? p.bytesPerLine : (p.width + 1) / 2 * 2;
  Bytes out(128, 0);
  out[0] = p.manufacturer;
  out[1] = p.version;
  out[2] = p.encoding;
  out[3] = static_cast<std::uint8_t>(p.bitsPerPixel);
  auto word = [&](int at, int v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  word(4, p.xmin);
  word(6, p.ymin);
  word(8, p.xmin + p.width - 1);
  word(10, p.ymin + p.height - 1);
  // Fixed PCX header fields: 72 for both resolutions, one plane at 65, bytes per line at 66,
  // palette type 1 at 68.
  word(12, 72);
  word(14, 72);
  out[65] = 1;
  word(66, bpl);
  word(68, 1);
  std::vector<std::uint8_t> line(static_cast<std::size_t>(std::max(bpl, 0)));
  for (int y = 0; y < p.height; ++y) {
    std::fill(line.begin(), line.end(), 0);
    for (int x = 0; x < p.width && x < bpl; ++x) line[x] = p.pixels[static_cast<std::size_t>(y) * p.width + x];
    for (std::size_t i = 0; i < line.size();) {
      std::size_t run = 1;
      while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
      // Runs stop at 63, the most the count's low six bits can hold. A lone byte of 192 or more
      // would read as a count, so it is sent as a run of one: [5, 5, 5, 200] becomes C3 05 C1 C8.
      if (run > 1 || line[i] >= 192) {
        out.push_back(static_cast<std::uint8_t>(192 | run));
        out.push_back(line[i]);
      } else {
        out.push_back(line[i]);
      }
      i += run;
    }
  }
  if (p.withPalette) {
    out.push_back(p.marker);
    out.insert(out.end(), p.palette.begin(), p.palette.end());
  }
  return out;
}

Pcx PatternPcx(int width, int height) {
  Pcx p;
  p.width = width;
  p.height = height;
  p.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.pixels[static_cast<std::size_t>(y) * width + x] = static_cast<std::uint8_t>((x + 3 * y) & 0xFF);
  // Components stay within 0..63; for example, entry 8 is (2, 61, 56).
  for (int k = 0; k < 256; ++k) {
    p.palette[3 * k] = static_cast<std::uint8_t>(k / 4);
    p.palette[3 * k + 1] = static_cast<std::uint8_t>(63 - k / 4);
    p.palette[3 * k + 2] = static_cast<std::uint8_t>((k * 7) & 63);
  }
  return p;
}

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TempDir::TempDir() {
  // Seeded once per process; the name also carries the process id, and the loop draws again until
  // the path does not exist.
  static std::mt19937_64 rng(std::random_device{}());
  previous_ = std::filesystem::current_path();
  do {
    path_ = std::filesystem::temp_directory_path() /
            ("korvel-test-" + std::to_string(::getpid()) + "-" + std::to_string(rng()));
  } while (std::filesystem::exists(path_));
  std::filesystem::create_directories(path_);
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

ScopedEnv::ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

ScopedEnv::~ScopedEnv() {
  if (old_) setenv(name_, old_->c_str(), 1);
  else unsetenv(name_);
}

std::optional<std::string> InChild(const std::function<std::string()>& body, int seconds) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  const pid_t pid = fork();
  // The child exits with 0 only if body returns and all of its result reaches the pipe; an
  // exception or a failed write gives 1.
  if (pid == 0) {
    close(out[0]);
    int status = 1;
    try {
      const std::string said = body();
      std::string_view rest = said;
      while (!rest.empty()) {
        const ssize_t n = write(out[1], rest.data(), rest.size());
        if (n <= 0) _exit(1);
        rest.remove_prefix(static_cast<std::size_t>(n));
      }
      status = 0;
    } catch (...) {
    }
    _exit(status);
  }
  close(out[1]);
  std::string said;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // Reads in 100 ms polls until end of file or the deadline. A read error leaves ended false, so
  // the child is killed; a failed fork (pid < 0) skips the loop.
  while (pid > 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) {
      ended = n == 0;
      break;
    }
    said.append(buf, static_cast<std::size_t>(n));
  }
  close(out[0]);
  if (pid <= 0) return std::nullopt;
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  // Reaps the child whether it ended or was killed, and returns the text only after a normal exit
  // with status 0.
  waitpid(pid, &status, 0);
  if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return said;
}

std::optional<std::string> InChildAsOrdinaryUser(const std::function<std::string()>& body, int seconds) {
  return InChild(
      [&] {
        constexpr uid_t kNobody = 65534;
        // Only a root process drops its rights, setting groups before the user because afterwards
        // it could no longer change them. Any failure returns kNoOrdinaryUser as the child's
        // result instead of running body.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(kNobody, kNobody, kNobody) != 0 ||
                               setresuid(kNobody, kNobody, kNobody) != 0 || geteuid() != kNobody))
          return std::string(kNoOrdinaryUser);
        return body();
      },
      seconds);
}

std::optional<IndexedPng> ReadIndexedPng(const std::filesystem::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  // Only palette-based PNGs are accepted; the image is freed here because no finish_read follows.
  if ((image.format & PNG_FORMAT_FLAG_COLORMAP) == 0) {
    png_image_free(&image);
    return std::nullopt;
  }
  // An RGB colormap gives three bytes per palette entry; the map buffer is sized for the largest
  // map and trimmed afterwards to the entries present.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  IndexedPng png;
  png.width = static_cast<int>(image.width);
  png.height = static_cast<int>(image.height);
  png.pixels.resize(PNG_IMAGE_SIZE(image));
  png.palette.resize(PNG_IMAGE_COLORMAP_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, png.pixels.data(), 0, png.palette.data())) return std::nullopt;
  png.palette.resize(3 * image.colormap_entries);
  return png;
}

}  // namespace fixtures
