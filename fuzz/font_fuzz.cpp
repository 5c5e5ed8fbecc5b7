// Arbitrary font files through the program's loader, and DrawText with an
// arbitrary font record, text, place and view.
#include <fuzzer/FuzzedDataProvider.h>

#include "flow/font.h"
#include "fuzz_host.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/runtime_error.h"
#include "platform/video.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int x1 = in.ConsumeIntegralInRange(-5, 645), y1 = in.ConsumeIntegralInRange(-5, 485);
  const int x2 = in.ConsumeIntegralInRange(-5, 645), y2 = in.ConsumeIntegralInRange(-5, 485);
  const auto mode = static_cast<kit::PixelMode>(in.ConsumeIntegralInRange(0, 4));
  const int fg = in.ConsumeIntegral<std::uint8_t>(), bg = in.ConsumeIntegral<std::uint8_t>();
  const int x = in.ConsumeIntegral<std::int16_t>(), y = in.ConsumeIntegral<std::int16_t>();
  const std::string text = in.ConsumeRandomLengthString(400);
  const auto file = in.ConsumeRemainingBytes<std::uint8_t>();

  fuzzhost::KitIn640 pc;
  pc.host.files.Put("digital.fnt", file);
  try {
    LoadTextFont();
  } catch (const kit::ProgramEnd&) {
    // A file of the wrong size: use its bytes as a record all the same.
    kit::FontRecord rec{};
    std::copy_n(file.begin(), std::min(file.size(), rec.size()), rec.begin());
    kit::SetFont(rec);
  }
  kit::SetView(x1, y1, x2, y2);
  kit::DrawText(mode, fg, bg, text, x, y);
  return 0;
}
