// pcxicon PICTURE X Y SIDE OUTDIR [CPPFILE]: the program's icons, cut from
// one of its pictures: the SIDE x SIDE square at (X, Y), scaled down to 256,
// 128, 64 and 32 pixels with a box filter, written as korvel-N.png. CPPFILE,
// when given, gets the 64-pixel icon as C++ source (kWindowIconSide,
// kWindowIconRgb) for the window's icon.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host_api/attach.h"
#include "host_api/display_model.h"
#include "host_api/frame.h"
#include "host_api/host.h"
#include "host_api/null_host.h"
#include "hosts/posix/files.h"
#include "platform/pictures.h"
#include "platform/start_in_640.h"

namespace {

constexpr int kWindowIconSide = 64;

bool WriteRgbPng(const std::string& path, const std::vector<unsigned char>& rgb, int side) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(side);
  image.height = static_cast<png_uint_32>(side);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
}

bool WriteCpp(const std::string& path, const std::vector<unsigned char>& rgb, int side) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (f == nullptr) return false;
  std::fprintf(f, "// Made by pcxicon: the window's icon, %d x %d RGB.\n", side, side);
  std::fprintf(f, "#include <cstdint>\n\nnamespace hosts::sdl {\n");
  std::fprintf(f, "extern const int kWindowIconSide = %d;\nextern const std::uint8_t kWindowIconRgb[] = {", side);
  for (std::size_t i = 0; i < rgb.size(); ++i) std::fprintf(f, "%s%d,", i % 24 == 0 ? "\n" : "", rgb[i]);
  std::fprintf(f, "\n};\n}  // namespace hosts::sdl\n");
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6 && argc != 7) {
    std::fprintf(stderr, "usage: pcxicon PICTURE X Y SIDE OUTDIR [CPPFILE]\n");
    return 2;
  }
  const std::string picture = argv[1];
  const int x0 = std::atoi(argv[2]), y0 = std::atoi(argv[3]), side = std::atoi(argv[4]);
  const std::string outdir = argv[5];
  if (side < 32 || x0 < 0 || y0 < 0 || x0 + side > 640 || y0 + side > 480) {
    std::fprintf(stderr, "pcxicon: the square must lie inside the 640x480 picture\n");
    return 2;
  }

  // The picture as the program shows it: drawn by the kit, in its palette.
  hosts::posix::FilesHost host;
  kit::StartIn640(host);
  std::int16_t w, h, colours;
  kit::Palette palette{};
  if (kit::ReadPcxInfo(picture, w, h, colours, palette) != 1 || kit::ShowPcx(kit::kPixelSet, 0, 0, picture) != 1) {
    std::fprintf(stderr, "pcxicon: cannot read %s\n", picture.c_str());
    return 1;
  }
  const bool eightBit = [&] {
    for (auto v : palette)
      if (v > 63) return true;
    return false;
  }();
  const auto px = kit::ScreenPixels();

  for (const int size : {256, 128, 64, 32}) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(size) * size * 3);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        for (int c = 0; c < 3; ++c) {
          // The average of the source pixels this one covers.
          const int sx0 = x0 + x * side / size, sx1 = x0 + (x + 1) * side / size;
          const int sy0 = y0 + y * side / size, sy1 = y0 + (y + 1) * side / size;
          long sum = 0, n = 0;
          for (int sy = sy0; sy < std::max(sy1, sy0 + 1); ++sy)
            for (int sx = sx0; sx < std::max(sx1, sx0 + 1); ++sx, ++n) {
              const int v = palette[3 * px[static_cast<std::size_t>(sy) * 640 + sx] + c];
              sum += eightBit ? v : static_cast<int>(kit::Widen6(static_cast<std::uint8_t>(v)));
            }
          rgb[(static_cast<std::size_t>(y) * size + x) * 3 + c] = static_cast<unsigned char>(sum / n);
        }
    const std::string path = outdir + "/korvel-" + std::to_string(size) + ".png";
    if (!WriteRgbPng(path, rgb, size)) {
      std::fprintf(stderr, "pcxicon: cannot write %s\n", path.c_str());
      return 1;
    }
    if (argc == 7 && size == kWindowIconSide && !WriteCpp(argv[6], rgb, size)) {
      std::fprintf(stderr, "pcxicon: cannot write %s\n", argv[6]);
      return 1;
    }
  }
  return 0;
}
