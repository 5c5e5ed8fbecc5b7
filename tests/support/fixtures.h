// Small test fixtures made in code: font records and PCX files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// A 4098-byte font record of the given cell size in which every glyph is
// different: row r of the glyph of code c is (c * 7 + r * 13 + 1) & 0xFF,
// except that the glyph of ' ' is empty.
Bytes DistinctFont(int width, int height);
std::uint8_t DistinctGlyphRow(int code, int row);

// How many pixels of the block that opaque text drawn at (x, y) in
// DistinctFont(width, height), fg on bg, must cover differ from what `pixel`
// reads there. Pixels off the 640x480 screen are not counted.
int TextMismatches(const std::function<int(int, int)>& pixel, std::string_view text, int width, int height, int x,
                   int y, int fg, int bg);

struct Pcx {
  int width = 0, height = 0;
  int bitsPerPixel = 8;
  int xmin = 0, ymin = 0;
  int bytesPerLine = -1;             // -1: width rounded up to even
  std::vector<std::uint8_t> pixels;  // width x height, row by row
  std::array<std::uint8_t, 768> palette{};
  std::uint8_t manufacturer = 10, version = 5, encoding = 1, marker = 12;
  bool withPalette = true;
};

// Encodes with run-length coding that never crosses the end of a line.
Bytes EncodePcx(const Pcx& p);

// A width x height picture whose pixel (x, y) is (x + 3 * y) & 0xFF and whose
// palette entry k is (k / 4, 63 - k / 4, (k * 7) & 63).
Pcx PatternPcx(int width, int height);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);
// The whole file as text; "" when it cannot be read.
std::string ReadText(const std::filesystem::path& path);

// A fresh empty folder under the system's temporary folder, made the current
// directory for the life of the object (the program looks up its files in
// the current directory).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_, previous_;
};

// Sets an environment variable (nothing: unsets it) for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Runs `body` in a child process, for what must not touch the test's own:
// lowered privileges, resource limits, a hang. What it returned; nothing
// when it did not return within `seconds` (then it is killed) or did not
// end by returning.
std::optional<std::string> InChild(const std::function<std::string()>& body, int seconds = 30);

// InChild with the rights of an ordinary user (user and group 65534), under
// whom files' permissions hold: root reads and writes any file whatever they
// say. kNoOrdinaryUser, the reason to skip, when they cannot be taken.
inline constexpr std::string_view kNoOrdinaryUser = "cannot become an ordinary user (user 65534) here";
std::optional<std::string> InChildAsOrdinaryUser(const std::function<std::string()>& body, int seconds = 30);

// An indexed PNG as read back: its pixels' indices and its palette's 8-bit
// components; nothing when the file is not an indexed PNG.
struct IndexedPng {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  std::vector<std::uint8_t> palette;  // 3 bytes an entry
};
std::optional<IndexedPng> ReadIndexedPng(const std::filesystem::path& path);

}  // namespace fixtures
