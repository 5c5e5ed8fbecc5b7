// Arbitrary bytes as a PCX file: the header reader, the decoder and the
// palette scan, drawing into the screen model with an arbitrary view, with
// and without wide registers.
#include <fuzzer/FuzzedDataProvider.h>

#include "fuzz_host.h"
#include "picture/show_picture.h"
#include "platform/pictures.h"
#include "platform/video.h"
#include "support/wide_decoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const int x1 = in.ConsumeIntegralInRange(-5, 645), y1 = in.ConsumeIntegralInRange(-5, 485);
  const int x2 = in.ConsumeIntegralInRange(-5, 645), y2 = in.ConsumeIntegralInRange(-5, 485);
  const auto mode = static_cast<kit::PixelMode>(in.ConsumeIntegralInRange(0, 4));
  const int x = in.ConsumeIntegral<std::int16_t>(), y = in.ConsumeIntegral<std::int16_t>();
  kit::UseWideDecoding(in.ConsumeBool());
  auto file = in.ConsumeRemainingBytes<std::uint8_t>();

  fuzzhost::KitIn640 pc;
  pc.host.files.Put("F.PCX", std::move(file));
  kit::SetView(x1, y1, x2, y2);
  kit::ShowPcx(mode, x, y, "F.PCX");
  // ShowPicture reads the header and palette first.
  ShowPicture("F.PCX");
  return 0;
}
