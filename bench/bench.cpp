// Benchmarks of the kit's hot paths and of drawing the main menu.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "furniture/panels.h"
#include "host_api/attach.h"
#include "host_api/display_model.h"
#include "host_api/frame.h"
#include "host_api/host.h"
#include "host_api/null_host.h"
#include "hosts/posix/files.h"
#include "menus/main_menu.h"
#include "platform/detection.h"
#include "platform/drawing.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/start_in_640.h"
#include "state/program_state.h"
#include "support/wide_decoding.h"

namespace {

struct Stop {};

// Throws at the first mouse poll, so that a screen procedure can be timed up
// to its polling loop.
class BenchHost : public hosts::posix::FilesHost {
 public:
  void Poll(kit::PollKind kind) override {
    if (kind == kit::PollKind::Mouse && stopAtPoll) throw Stop{};
  }
  bool stopAtPoll = false;
};

BenchHost host;

void PowerOnIn640() {
  kit::StartIn640(host);
  kit::DetectMouse();
}

// The picture to decode: BENCH_PCX names it (default: the game's title picture).
std::string Picture() {
  const char* p = std::getenv("BENCH_PCX");
  return p ? p : KORVEL_GAME_DIR "/P011.PCX";
}

void ShowPcx640x480(benchmark::State& run) {
  PowerOnIn640();
  const std::string file = Picture();
  if (kit::ShowPcx(kit::kPixelSet, 0, 0, file) != 1) run.SkipWithError(("cannot show " + file).c_str());
  for (auto _ : run) benchmark::DoNotOptimize(kit::ShowPcx(kit::kPixelSet, 0, 0, file));
}
BENCHMARK(ShowPcx640x480)->Unit(benchmark::kMillisecond);

// The same without 32-byte vector registers, as on processors that lack them.
void ShowPcx640x480Narrow(benchmark::State& run) {
  const bool wide = kit::UseWideDecoding(false);
  ShowPcx640x480(run);
  kit::UseWideDecoding(wide);
}
BENCHMARK(ShowPcx640x480Narrow)->Unit(benchmark::kMillisecond);

void ConvertFrameToArgb(benchmark::State& run) {
  PowerOnIn640();
  std::vector<std::uint32_t> out(640 * 480);
  for (auto _ : run) {
    kit::ConvertFrame(kit::ScreenPixels(), 640, 480, kit::ColourTable(), out.data(), 640);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(ConvertFrameToArgb)->Unit(benchmark::kMicrosecond);

void DrawText160(benchmark::State& run) {
  PowerOnIn640();
  const std::string line(160, 'W');
  for (auto _ : run) kit::DrawText(kit::kPixelSet, 0, 240, line, 0, 100);
}
BENCHMARK(DrawText160)->Unit(benchmark::kMicrosecond);

void FillPolygonTitlePlate(benchmark::State& run) {
  PowerOnIn640();
  for (auto _ : run) DrawTitlePlate(425, 120, "MAIN MENU");
}
BENCHMARK(FillPolygonTitlePlate)->Unit(benchmark::kMicrosecond);

void WholeDrawMainMenu(benchmark::State& run) {
  PowerOnIn640();
  ResetProgramState();
  host.stopAtPoll = true;
  for (auto _ : run) {
    try {
      DrawMainMenu();
    } catch (const Stop&) {
    }
  }
  host.stopAtPoll = false;
}
BENCHMARK(WholeDrawMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
