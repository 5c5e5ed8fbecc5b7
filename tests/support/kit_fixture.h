// Kit unit tests: the kit attached to a quiet host, in the 640x480 mode.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host_api/attach.h"
#include "host_api/display_model.h"
#include "host_api/host.h"
#include "host_api/null_host.h"
#include "hosts/posix/files.h"

namespace kittest {

// A host that keeps time and records, and reads the real files (relative to
// the current directory), and nothing else.
class QuietHost : public hosts::posix::FilesHost {
 public:
  kit::MachineFacts facts;
  std::int32_t hundredths = 0;
  int retraces = 0;
  std::vector<std::pair<int, int>> tones;
  std::vector<kit::KitNote::Kind> notes;
  std::vector<int> noteValues;

  kit::MachineFacts Facts() noexcept override { return facts; }
  void WaitRetrace() override { ++retraces; }
  std::int32_t TimeOfDayHundredths() noexcept override { return hundredths; }
  void Tone(int hz, int ticks) noexcept override { tones.emplace_back(hz, ticks); }
  void Note(const kit::KitNote& n) noexcept override {
    notes.push_back(n.kind);
    noteValues.push_back(n.value);
  }
};

class KitTest : public ::testing::Test {
 protected:
  // Detection installs the built-in font; the 640x480 mode starts cleared.
  void SetUp() override;
  void TearDown() override { kit::Detach(); }

  static std::uint8_t Pixel(int x, int y) { return kit::ScreenPixels()[static_cast<std::size_t>(y) * 640 + x]; }
  // The pixels of a rectangle, row by row, e.g. for comparing two drawings.
  static std::vector<std::uint8_t> Block(int x1, int y1, int x2, int y2);
  // Every pixel that is not `background`, as "x,y=c" in row order.
  static std::vector<std::string> Drawn(std::uint8_t background = 0);
  static void Clear(std::uint8_t colour = 0);
  // Installs fixtures::DistinctFont(width, height) as the text font.
  static void InstallDistinctFont(int width, int height);

  QuietHost host;
};

}  // namespace kittest
