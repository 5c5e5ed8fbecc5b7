// korvel-sim on the command line: its exit statuses, messages and files.
#include <gtest/gtest.h>
#include <png.h>

#include <sys/wait.h>
#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "support/fixtures.h"

namespace {

// The exit status, or -1 when the process did not exit normally, and both output streams as
// captured.
struct Result {
  int status;
  std::string out, err;
};

// Runs korvel-sim in the current directory.
Result Sim(const std::string& script, const std::string& outdir = "") {
  { std::ofstream("s.sim") << script; }
  // Output goes to files that are read back, and standard input is /dev/null so the program never
  // waits on it; an empty outdir adds only a space.
  const std::string cmd = std::string(KORVEL_SIM) + " s.sim " + outdir + " >stdout.txt 2>stderr.txt </dev/null";
  const int raw = std::system(cmd.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, fixtures::ReadText("stdout.txt"), fixtures::ReadText("stderr.txt")};
}

class KorvelSim : public ::testing::Test {
 protected:
  fixtures::TempDir dir;
};

TEST_F(KorvelSim, InvalidLinesAreNamedWithTheirLineAndExitTwo) {
  const struct {
    std::string script;
    int line;
    std::string why;
  } cases[] = {
      {"jump 3\n", 1, "unknown step 'jump'"},
      {"# fine\n\nwait soon\n", 3, "the wait must be a number of seconds"},
      {"wait 1\nprocessor 386\n", 2, "must come before the first step"},
      {"key nope\n", 1, "unknown key 'nope'"},
      {"move 3\n", 1, "'move' takes 2 value(s)"},
      {"press thumb\n", 1, "the button must be left, right or middle"},
      {"shot ../escape.png\n", 1, "must be a plain file name"},
      {"time 25:00:00.00\n", 1, "the hour must be from 0 to 23"},
      {"wait 1;;wait 2\n", 1, "an empty step"},
      {"wait 1.2345\n", 1, "the wait must be a number of seconds"},
      {"wait 1 2\n", 1, "'wait' takes 1 value(s)"},
      {"key \x7f\n", 1, "unknown key"},
      {"shot ..\n", 1, "must be a plain file name"},
      {"text events.jsonl\n", 1, "other than events.jsonl"},
      {"processor 386 ; wait 1\n", 1, "a machine line stands alone"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const auto r = Sim(c.script);
    EXPECT_EQ(r.status, 2);
    // rfind at position 0 tests a prefix: the message must begin with s.sim, the line number and a
    // colon.
    EXPECT_EQ(r.err.rfind("s.sim:" + std::to_string(c.line) + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
    // A rejected script prints nothing on standard output.
    EXPECT_TRUE(r.out.empty());
  }
  // A script file that does not exist is refused with status 2 as well.
  const int raw = std::system((std::string(KORVEL_SIM) + " missing.sim 2>/dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
}

// --help and --version answer on standard output and run nothing; a script
// of such a name is still reached as ./--help.
TEST_F(KorvelSim, HelpAndVersionAnswerWithoutRunningTheProgram) {
  const struct {
    const char* args;
    const char* first;
  } cases[] = {{"--help", "usage: korvel-sim SCRIPT [OUTDIR]\n"},
               {"--version", "korvel-sim (Korvel Flightsim) 0.96\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string cmd = std::string(KORVEL_SIM) + " " + c.args + " >stdout.txt 2>stderr.txt </dev/null";
    const int raw = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    EXPECT_EQ(fixtures::ReadText("stdout.txt").rfind(c.first, 0), 0u) << fixtures::ReadText("stdout.txt");
    EXPECT_EQ(fixtures::ReadText("stderr.txt"), "");
    // No events file means the program was never started.
    EXPECT_FALSE(std::ifstream("events.jsonl").good()) << "the program ran";
  }
  // With the font present the run goes on until the script runs out, so its status tells a real
  // run from a fatal error at start.
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14));
  std::ofstream("--help") << "wait 1\n";
  const int raw = std::system((std::string(KORVEL_SIM) + " ./--help >/dev/null 2>&1").c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 124) << "the script named --help runs";
}

TEST_F(KorvelSim, AScriptThatRunsOutStopsTheProgramWith124) {
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14));
  const auto r = Sim("wait 1\n");
  EXPECT_EQ(r.status, 124);
  EXPECT_NE(r.err.find("the script ran out while the program was still running"), std::string::npos);
  // The video memory report is printed on standard output.
  EXPECT_NE(r.out.find("Installed video memory identified as 1024 kB.\n"), std::string::npos);
  const std::string events = fixtures::ReadText("events.jsonl");
  // The run-out is logged as an event, and no exit event is written.
  EXPECT_NE(events.find("\"event\":\"script-ran-out\"}\n"), std::string::npos);
  EXPECT_EQ(events.find("\"exit\""), std::string::npos);
}

TEST_F(KorvelSim, WritesEventsAndCapturesIntoTheOutputFolder) {
  // No font: a fatal error ends the program during the wait; the captures
  // not reached still show the final screens.
  const auto r = Sim("chip 5\nwait 5\nshot final.png\ntext final.txt\n", "out/deeper");
  // RuntimeError ends the program with the error number as its status, so 53 goes with the File
  // not found report checked below.
  EXPECT_EQ(r.status, 53);
  const std::string text = fixtures::ReadText("out/deeper/final.txt");
  EXPECT_NE(text.find("File not found in module KORVEL at LoadTextFont\n"), std::string::npos);
  EXPECT_EQ(text, fixtures::ReadText("out/deeper/final.png"));  // a shot in text mode is the text
  const std::string events = fixtures::ReadText("out/deeper/events.jsonl");
  // Only the exit event is written, the error having ended the run at 0.033 seconds.
  EXPECT_EQ(events, "{\"t\":0.033,\"event\":\"exit\",\"status\":53}\n");
}

TEST_F(KorvelSim, AShotIsAnIndexedPngWithTheColourTableWidened) {
  // A missing intro picture leaves the message in colour 15 on colour 0 of
  // the default colour table.
  fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 14));
  const auto r = Sim("wait 0.1\nshot intro.png\n");
  // 124: the script ran out while the program was still running.
  ASSERT_EQ(r.status, 124);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, "intro.png")) << image.message;
  EXPECT_EQ(image.width, 640u);
  EXPECT_EQ(image.height, 480u);
  EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
  EXPECT_EQ(image.colormap_entries, 256u);
  // Asked for as an RGB colour map, the table comes back as three bytes an entry.
  image.format = PNG_FORMAT_RGB_COLORMAP;
  std::vector<png_byte> px(PNG_IMAGE_SIZE(image));
  std::vector<png_byte> map(PNG_IMAGE_COLORMAP_SIZE(image));
  // Six-bit table values are widened as (v << 2) | (v >> 4): 42 gives 168 | 2 = 170.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, px.data(), 0, map.data()));
  // Entry 1 of the default table is (0, 0, 42): 42 shows as 170.
  EXPECT_EQ((std::array<int, 3>{map[3], map[4], map[5]}), (std::array<int, 3>{0, 0, 170}));
  // The top-left pixel holds the background, colour 0.
  EXPECT_EQ(px[0], 0);
  // The message's first cell at (10, 64) holds the glyph of 'T' in 15 on 0.
  const int row = fixtures::DistinctGlyphRow('T', 0);
  // Bit 7 of a glyph row is its leftmost pixel: pixel j of screen row 64 is bit 7 - j, at index 64
  // * 640 + 10 + j.
  for (int j = 0; j < 8; ++j) EXPECT_EQ(px[64 * 640 + 10 + j], ((row >> (7 - j)) & 1) ? 15 : 0) << j;
}

}  // namespace
