// Loading the text font, and the fatal run-time error report.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/font.h"
#include "platform/detection.h"
#include "platform/kit.h"
#include "platform/runtime_error.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "support/sim.h"

namespace {

constexpr const char* kReportEnd = "\n\nFile not found in module KORVEL at LoadTextFont\n";

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(TextFont, MissingOrWronglySizedFileIsFileNotFound) {
  for (const int size : {-1, 0, 4097, 4099}) {
    SCOPED_TRACE(size);
    fixtures::TempDir dir;
    if (size >= 0) fixtures::WriteFile("digital.fnt", fixtures::Bytes(static_cast<std::size_t>(size), 8));
    const auto run = simtest::RunScript("");
    EXPECT_EQ(run.status, 53);
    // The report follows the hardware report's empty line; the graphics mode is never entered.
    EXPECT_TRUE(EndsWith(run.out, "(Microsoft equivalent version).\n" + std::string(kReportEnd))) << run.out;
    EXPECT_TRUE(run.EventsOf("mode").empty());
    EXPECT_EQ(run.out.find("Hit any key"), std::string::npos);
  }
}

TEST(TextFont, AnyFileOfTheRightSizeIsTaken) {
  fixtures::TempDir dir;
  fixtures::Bytes odd(4098, 0xFF);
  odd[0] = 0;    // a width of 0
  odd[1] = 200;  // and a height far beyond a glyph
  fixtures::WriteFile("digital.fnt", odd);
  const auto run = simtest::RunScript("wait 1\n");
  EXPECT_EQ(run.status, 124);  // it went on into the intro
  EXPECT_EQ(run.EventsOf("mode").size(), 1u);
}

TEST(TextFont, AFolderInItsPlaceIsAnAccessError) {
  fixtures::TempDir dir;
  std::filesystem::create_directory("digital.fnt");
  const auto run = simtest::RunScript("");
  EXPECT_EQ(run.status, 75);
  EXPECT_TRUE(EndsWith(run.out, "\n\nPath/File access error in module KORVEL at LoadTextFont\n")) << run.out;
}

TEST(TextFont, AtATerminalTheReportWaitsForAFreshKey) {
  fixtures::TempDir dir;
  // No key comes: the program keeps waiting.
  auto run = simtest::RunScript("console terminal\n");
  EXPECT_EQ(run.status, 124);
  EXPECT_TRUE(EndsWith(run.out, std::string(kReportEnd) + "Hit any key to return to system\n")) << run.out;

  // A key typed while the report is read counts; the program then ends.
  run = simtest::RunScript("console terminal\nwait 1\nkey x\n");
  EXPECT_EQ(run.status, 53);
  EXPECT_TRUE(EndsWith(run.out, "Hit any key to return to system\n"));
}

}  // namespace

namespace {

// The kit on a quiet host, detected but left in text mode as the program
// has it when it loads the font; detached even when a test stops early.
class TextFontLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    kit::Attach(host);
    kit::DetectSvgaChip();
  }
  void TearDown() override { kit::Detach(); }

  kittest::QuietHost host;
};

TEST_F(TextFontLoad, EverySizeUpToTwoRecordsIsRefusedButTheRightOne) {
  fixtures::TempDir dir;
  const fixtures::Bytes pattern = fixtures::DistinctFont(6, 9);
  for (std::size_t size = 0; size <= 8200; ++size) {
    fixtures::Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = pattern[i % pattern.size()];
    fixtures::WriteFile("digital.fnt", bytes);
    int status = 0;
    try {
      LoadTextFont();
    } catch (const kit::ProgramEnd& end) {
      status = end.status;
    }
    ASSERT_EQ(status, size == 4098 ? 0 : 53) << size;
  }
}

}  // namespace
