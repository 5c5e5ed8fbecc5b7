/*
 * Writes an indexed PNG with libpng: `height` rows of `width` bytes each, under a 256-entry
 * palette whose 6-bit components are widened by kit::Widen6. A libpng error longjmps back to the
 * setjmp and skips to cleanup with `ok` still false. Once fopen succeeds the file is always
 * closed, and success needs both `ok` and a clean close.
 */
#include "hosts/png/png.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "host_api/frame.h"

namespace hosts::png {

bool WriteIndexedPng(const std::string& path, std::span<const std::uint8_t> pixels, int width, int height,
                     std::span<const std::uint8_t, 768> dac) {
  // The size is checked before opening, so a short buffer leaves no file behind; the product is
  // taken in size_t.
  if (pixels.size() < static_cast<std::size_t>(width) * height) return false;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (png != nullptr && info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color colours[256];
    for (int i = 0; i < 256; ++i) {
      auto widen = [](std::uint8_t v) { return static_cast<png_byte>(kit::Widen6(v)); };
      colours[i] = {widen(dac[3 * i]), widen(dac[3 * i + 1]), widen(dac[3 * i + 2])};
    }
    png_set_PLTE(png, info, colours, 256);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
      png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * width));
    png_write_end(png, nullptr);
    ok = true;
  }
  // Passing null for a struct that was never created lets this one call clean up after any partial
  // setup.
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  return std::fclose(f) == 0 && ok;
}

}  // namespace hosts::png
