// The banner, the hardware report and its refusals, on a table of machines.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/fixtures.h"
#include "support/sim.h"

namespace {

constexpr const char* kBanner1 = "   Korvel Flightsim";
constexpr const char* kBanner2 = "   Version .96";
constexpr const char* kCopyright = "         Copyright (C) 1994 Korvel Simulations. All rights reserved.";

struct MachineCase {
  const char* name;
  const char* lines;                // machine lines of the script
  int status;                       // 0 for a refusal, 124 when it went on (the script runs out in the intro)
  std::map<int, std::string> rows;  // rows of the text screen (from 1); every other row is blank
};

void PrintTo(const MachineCase& m, std::ostream* os) { *os << m.name; }

std::string Screen(const std::map<int, std::string>& rows) {
  std::string s;
  for (int r = 1; r <= 25; ++r) {
    const auto it = rows.find(r);
    s += (it == rows.end() ? "" : it->second) + "\n";
  }
  return s;
}

const char* const kVideo16 = "Video card/chip is identified as a VESA compatible SuperVGA.";
const char* const kMem1024 = "Installed video memory identified as 1024 kB.";
const char* const kMouseDefault = "Microsoft compatible PS/2 mouse detected with 2 buttons on IRQ 0.";
const char* const kDriverDefault = "Software driver version is 8.20 (Microsoft equivalent version).";

const MachineCase kMachineCases[] = {
    {"Pc8086",
     "processor 86",
     0,
     {{1, kBanner1},
      {2, kBanner2},
      {4, kCopyright},
      {5, "This program requires a 80386 or better processor."},
      {6, "Processor is identified as a 8086."}}},
    {"Pc80286",
     "processor 286",
     0,
     {{1, kBanner1},
      {2, kBanner2},
      {4, kCopyright},
      {5, "This program requires a 80386 or better processor."},
      {6, "Processor is identified as a 80286."}}},
    {"Exactly386Passes", "processor 386", 124, {{5, kVideo16}, {6, kMem1024}, {7, kMouseDefault}, {8, kDriverDefault}}},
    {"NoAdapter", "chip 0", 0, {{5, "Unable to identify video card or it is not a SuperVGA video adapter."}}},
    {"AdapterCodeAbove20", "chip 21", 0, {{5, "Unable to identify video card or it is not a SuperVGA video adapter."}}},
    {"NegativeAdapterCode",
     "chip -3",
     0,
     {{5, "Unable to identify video card or it is not a SuperVGA video adapter."}}},
    {"Chip1",
     "chip 1",
     124,
     {{5, "Video card/chip is identified as a Acumos AVGA2/3 SuperVGA."},
      {6, kMem1024},
      {7, kMouseDefault},
      {8, kDriverDefault}}},
    {"Chip20",
     "chip 20",
     124,
     {{5, "Video card/chip is identified as a Primus P2000 SuperVGA."},
      {6, kMem1024},
      {7, kMouseDefault},
      {8, kDriverDefault}}},
    // The longest name runs past 80 columns and wraps on the screen.
    {"Chip11Wraps",
     "chip 11",
     124,
     {{5, "Video card/chip is identified as a Paradise/Western Digital PVGA1A,WD90C00/1x/2x"},
      {6, "/3x SuperVGA."},
      {7, kMem1024},
      {8, kMouseDefault},
      {9, kDriverDefault}}},
    {"NoMemory", "memory 0", 0, {{5, kVideo16}, {6, "Unable to identify the amount of installed video memory."}}},
    {"Memory448",
     "memory 448",
     0,
     {{5, kVideo16}, {6, "Installed video memory identified as 448 kB."}, {7, "Not enough video memory"}}},
    {"Memory511Passes",
     "memory 511",
     124,
     {{5, kVideo16}, {6, "Installed video memory identified as 511 kB."}, {7, kMouseDefault}, {8, kDriverDefault}}},
    {"Memory512",
     "memory 512",
     124,
     {{5, kVideo16}, {6, "Installed video memory identified as 512 kB."}, {7, kMouseDefault}, {8, kDriverDefault}}},
    {"NoMouse", "mouse none", 124, {{5, kVideo16}, {6, kMem1024}, {7, "No Microsoft compatible mouse detected."}}},
    {"SerialMouseMinorBelowTen",
     "mouse 2 7 5 2 4",
     124,
     {{5, kVideo16},
      {6, kMem1024},
      {7, "Microsoft compatible serial mouse detected with 2 buttons on IRQ 4."},
      {8, "Software driver version is 7.5 (Microsoft equivalent version)."}}},
};

class HardwareReport : public ::testing::TestWithParam<MachineCase> {
 protected:
  fixtures::TempDir dir;
};

TEST_P(HardwareReport, TextScreen) {
  const MachineCase& m = GetParam();
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14));
  const auto run = simtest::RunScript(std::string(m.lines) + "\n");
  EXPECT_EQ(run.status, m.status);
  EXPECT_EQ(simtest::TextScreen(), Screen(m.rows));
  if (m.status == 0) {
    // A refusal leaves the screen in text mode and never sets the start mode again.
    EXPECT_TRUE(run.EventsOf("mode").empty());
    EXPECT_NE(run.host->Events().back().find("\"event\":\"exit\",\"status\":0}"), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Machines, HardwareReport, ::testing::ValuesIn(kMachineCases),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(HardwareReportMouseTypes, EachTypeHasItsText) {
  fixtures::TempDir dir;
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14));
  const char* names[] = {"unknown type", "bus mouse", "serial mouse", "Inport mouse",
                         "PS/2 mouse",   "HP mouse",  "unknown type"};
  for (int type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    const auto run = simtest::RunScript("mouse 3 6 26 " + std::to_string(type) + " 0\n");
    EXPECT_NE(run.out.find(std::string("Microsoft compatible ") + names[type] + " detected with 3 buttons on IRQ 0.\n"),
              std::string::npos)
        << run.out;
  }
}

TEST(StartUp, PrintsPlainLinesAsTheyArePrinted) {
  // Positioned lines keep their columns, the skipped row is an empty line,
  // and a line longer than the screen stays one line.
  fixtures::TempDir dir;
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14));
  const auto run = simtest::RunScript("chip 11\nmouse 3 8 5 4 0\n");
  EXPECT_EQ(run.out,
            std::string(kBanner1) + "\n" + kBanner2 + "\n\n" + kCopyright + "\n" +
                "Video card/chip is identified as a Paradise/Western Digital PVGA1A,WD90C00/1x/2x/3x SuperVGA.\n" +
                kMem1024 + "\nMicrosoft compatible PS/2 mouse detected with 3 buttons on IRQ 0.\n" +
                "Software driver version is 8.5 (Microsoft equivalent version).\n\n");
}

TEST(StartUp, KeysTypedAheadAreThrownAway) {
  // Keys typed while the program starts meet the drain; none reaches the intro,
  // which therefore waits for its time-out. More than the buffer holds are lost anyway.
  fixtures::TempDir dir;
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14));
  std::string script;
  for (int i = 0; i < 8; ++i) script += "key a\n";
  script += "wait 10.5\n";
  const auto run = simtest::RunScript(script);
  EXPECT_EQ(run.status, 124);
  // Only the time-out ended the first wait: the second picture came after 10 s.
  const auto pcx = run.EventsOf("pcx");
  ASSERT_GE(pcx.size(), 2u);
  EXPECT_NE(pcx[1].find("P011.PCX"), std::string::npos);
  EXPECT_GT(simtest::EventTime(pcx[1]), 10.0);
}

}  // namespace
