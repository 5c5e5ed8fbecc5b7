/*
 * Shows a PCX picture with a palette fade, and works out text colours from its palette for any
 * error message. The header and palette are read first. Only if that succeeds is the picture drawn
 * between two fades. A failure at either step is beeped and reported as text.
 */
#include "picture/show_picture.h"

#include <algorithm>
#include <cstdint>

#include "platform/drawing.h"
#include "platform/pictures.h"
#include "platform/speaker.h"
#include "platform/video.h"
#include "state/program_state.h"

namespace {

constexpr int kBeepHz = 100;
constexpr int kBeepTicks = 5;

// line2 stays empty unless the file cannot be opened, and DrawText draws nothing for empty text.
void ReportFailure(const std::string& file, kit::PcxStatus status, int foreground, int background) {
  kit::PlayTone(kBeepHz, kBeepTicks);
  std::string line1 = "The file '" + file + "' ";
  std::string line2;
  switch (status) {
    case kit::kPcxCannotOpen:
      line1 += "does not exist in the specified directory";
      line2 = " or there is some disk I/O problem.";
      break;
    case kit::kPcxNotVersion3: line1 += "is not a v 3.0 PCX file."; break;
    case kit::kPcxNotRle: line1 += "is not run length encoded."; break;
    default: line1 += "has some general error."; break;
  }
  kit::DrawText(kit::kPixelSet, foreground, background, line1, 10, 64);
  kit::DrawText(kit::kPixelSet, foreground, background, line2, 10, 80);
}

}  // namespace

void ShowPicture(const std::string& file) {
  std::int16_t width = 0, height = 0, colours = 0;
  int darkest = 0, brightest = 0;
  // These start values are undercut or exceeded by any real entry: 3 * 255 * 255 = 195075 is the
  // largest possible sum of squares.
  std::int32_t smallestSum = 3 * 255 * 255;
  std::int32_t largestSum = 0;

  kit::PcxStatus status = kit::ReadPcxInfo(file, width, height, colours, state.PicturePalette);
  if (status == kit::kPcxDone) {
    // Never past the 256 entries, whatever the header says.
    const int scanned = std::clamp<int>(colours, 0, 256);
    bool eightBit = false;
    for (int k = 0; k < scanned; ++k) {
      const int r = state.PicturePalette[3 * k], g = state.PicturePalette[3 * k + 1],
                b = state.PicturePalette[3 * k + 2];
      // A component above 63 marks the palette as 8-bit. Every scanned entry is then divided by 4,
      // so 255 becomes 63 and 200 becomes 50.
      if (r > 63 || g > 63 || b > 63) eightBit = true;
      const std::int32_t sum = r * r + g * g + b * b;
      if (sum < smallestSum) {
        smallestSum = sum;
        darkest = k;
      }
      if (sum > largestSum) {
        largestSum = sum;
        brightest = k;
      }
    }
    if (eightBit)
      for (int i = 0; i < 3 * scanned; ++i)
        state.PicturePalette[i] = static_cast<std::uint8_t>(state.PicturePalette[i] / 4);
    // Entries 254 and 255 are overwritten after the scan and are used as the dark and bright
    // message colours.
    if (colours < 128) {
      // Two colours kept for text on pictures with few colours.
      state.PicturePalette[3 * 254] = state.PicturePalette[3 * 254 + 1] = state.PicturePalette[3 * 254 + 2] = 0;
      darkest = 254;
      state.PicturePalette[3 * 255] = state.PicturePalette[3 * 255 + 1] = state.PicturePalette[3 * 255 + 2] = 32;
      brightest = 255;
    }
    kit::GetPalette(state.ScreenPalette, 0, 255);
    kit::FadePalette(state.ScreenPalette, 0, 255, -100);
    status = kit::ShowPcx(kit::kPixelSet, 0, 0, file);
    kit::FadePalette(state.PicturePalette, 0, 255, 100);
    if (status != kit::kPcxDone) ReportFailure(file, status, darkest, brightest);
  } else {
    // The picture's palette was never applied, so fixed colour indexes are used.
    ReportFailure(file, status, 15, 0);
  }
  kit::SetView(0, 0, kit::GetMaxX(), kit::GetMaxY());
}
