/*
 * Turns an indexed image and its VGA palette into the bytes of a PCX file, and stores bytes on
 * disk. EncodePcx fills a 128-byte header, run-length encodes each line padded to an even length,
 * then appends the marker 12 and the palette with each component widened by Expand6To8. WriteBytes
 * stores whatever bytes it is given.
 */
#include "pcx.h"

#include <fstream>
#include <stdexcept>

namespace picgen {

// Rounds v * 255 / 63 to the nearest whole number: 0 gives 0, 32 gives 8191 / 63 = 130, and 63
// gives 255.
std::uint8_t Expand6To8(std::uint8_t v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

std::vector<std::uint8_t> EncodePcx(const Indexed& pixels, const DacPalette& palette) {
  const int width = pixels.width(), height = pixels.height();
  // Rounds an odd width up, so 639 gives 640; the padding byte is set to 0 here and is never
  // written again.
  const int bytesPerLine = (width + 1) / 2 * 2;
  std::vector<std::uint8_t> out(128, 0);
  auto word = [&](int at, int v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  };
  out[0] = 10;  // ZSoft
  out[1] = 5;   // version 3.0 with a 256-colour palette
  out[2] = 1;   // run-length encoding
  out[3] = 8;   // bits per pixel
  word(8, width - 1);
  word(10, height - 1);
  word(12, 72);
  word(14, 72);
  out[65] = 1;  // planes
  word(66, bytesPerLine);
  word(68, 1);  // colour palette
  word(70, width);
  word(72, height);

  std::vector<std::uint8_t> line(static_cast<std::size_t>(bytesPerLine), 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) line[x] = pixels.at(x, y);
    for (std::size_t i = 0; i < line.size();) {
      // A run stops at the end of the line and at 63, the largest count the six bits under the
      // flag 192 can hold.
      std::size_t run = 1;
      while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
      // A lone byte stands for itself unless it would read as a count.
      if (run > 1 || line[i] >= 192) out.push_back(static_cast<std::uint8_t>(192 | run));
      out.push_back(line[i]);
      i += run;
    }
  }
  // The palette then takes 256 times 3 bytes at the end of the file.
  out.push_back(12);
  for (const Dac& d : palette) {
    out.push_back(Expand6To8(d.r));
    out.push_back(Expand6To8(d.g));
    out.push_back(Expand6To8(d.b));
  }
  return out;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The stream's state after the write catches a failed open and a failed write alike.
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace picgen
