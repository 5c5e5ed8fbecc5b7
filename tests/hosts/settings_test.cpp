// korvel's command line and the settings file that remembers the window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "hosts/desktop/options.h"
#include "hosts/desktop/settings.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using hosts::desktop::CommandLine;
using hosts::desktop::WindowSettings;

// The vector is taken by value so that each case can pass a braced list of string literals.
CommandLine Parse(std::vector<const char*> args) { return hosts::desktop::ParseCommandLine(args); }

// In each case an unset field is written {}. Of --fullscreen and --window the later one wins,
// unambiguous prefixes count as the whole option, --help wins over --version in either order, and
// the scale already parsed is still reported alongside Help.
TEST(CommandLine, OptionsSayHowTheWindowIsShown) {
  const struct {
    std::vector<const char*> args;
    CommandLine::Action action;
    WindowSettings window;
  } cases[] = {
      {{}, CommandLine::Action::Run, {}},
      {{"--fullscreen"}, CommandLine::Action::Run, {true, {}}},
      {{"--fullscreen", "--window"}, CommandLine::Action::Run, {false, {}}},
      {{"--window", "--fullscreen"}, CommandLine::Action::Run, {true, {}}},
      {{"--scale", "3"}, CommandLine::Action::Run, {{}, 3}},
      {{"--scale=32", "--window"}, CommandLine::Action::Run, {false, 32}},
      {{"--full", "--sc=2"}, CommandLine::Action::Run, {true, 2}},  // unambiguous starts
      {{"--scale", "2", "--"}, CommandLine::Action::Run, {{}, 2}},
      {{"--scale", "2", "--help"}, CommandLine::Action::Help, {{}, 2}},
      {{"--version", "--help"}, CommandLine::Action::Help, {}},
      {{"--vers"}, CommandLine::Action::Version, {}},
  };
  for (const auto& c : cases) {
    std::string line;
    // The arguments are joined into one line only to label a failure.
    for (const char* a : c.args) line += std::string(a) + " ";
    const CommandLine cl = Parse(c.args);
    EXPECT_EQ(cl.action, c.action) << line << cl.problem;
    EXPECT_EQ(cl.window, c.window) << line;
  }
}

// Each refusal's problem must quote what was wrong and stay on one line. Scale is refused at 0 and
// 33 while 32 is accepted above, and an argument after -- is taken as an operand, not an option.
TEST(CommandLine, RefusalsNameTheProblem) {
  const struct {
    std::vector<const char*> args;
    const char* names;  // what the message must quote
  } cases[] = {
      {{"--fly"}, "'--fly'"},
      {{"--window", "-f"}, "'-f'"},
      {{"level1"}, "'level1'"},
      {{"--", "--help"}, "'--help'"},
      {{"--scale"}, "requires an argument"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "33"}, "'33'"},
      {{"--scale=2x"}, "'2x'"},
      {{"--scale=+2"}, "'+2'"},
      {{"--scale="}, "''"},
      {{"--scale", "-1"}, "'-1'"},
      {{"--help=yes"}, "'--help' doesn't allow an argument"},
      {{"--=1"}, "'--'"},
  };
  for (const auto& c : cases) {
    const CommandLine cl = Parse(c.args);
    // Every case has at least one argument, so args[0] is there to label a failure.
    EXPECT_EQ(cl.action, CommandLine::Action::Refuse) << c.args[0];
    EXPECT_NE(cl.problem.find(c.names), std::string::npos) << cl.problem;
    EXPECT_EQ(cl.problem.find('\n'), std::string::npos) << cl.problem;
  }
}

// An empty file is all unset. Comments, blank lines, CR LF endings, spaces and tabs around = are
// accepted, the last of two keys wins, and an unknown key is skipped. Values are case-sensitive,
// and a damaged file gives nullopt with a problem naming its line.
TEST(Settings, FilesThatAreReadAndFilesThatAreDamaged) {
  const struct {
    const char* text;
    std::optional<WindowSettings> want;  // nothing: damaged
  } cases[] = {
      {"", WindowSettings{}},
      {"fullscreen = yes\nscale = 3\n", WindowSettings{true, 3}},
      {"# mine\r\n\r\n  fullscreen=no  \r\nscale =\t2", WindowSettings{false, 2}},
      {"scale = 2\nscale = 4\n", WindowSettings{{}, 4}},    // the last wins
      {"volume = 11\nscale = 1\n", WindowSettings{{}, 1}},  // a key of a newer version
      {"fullscreen = maybe\n", std::nullopt},
      {"fullscreen = YES\n", std::nullopt},
      {"scale = 0\n", std::nullopt},
      {"scale = 99999999999999999999\n", std::nullopt},
      {"scale = 2.5\n", std::nullopt},
      {"scale\n", std::nullopt},
      {"fullscreen = yes\n\x89PNG\r\n\x1a\n", std::nullopt},
  };
  for (const auto& c : cases) {
    std::string problem;
    EXPECT_EQ(hosts::desktop::ParseSettings(c.text, problem), c.want) << c.text;
    if (!c.want) {
      EXPECT_NE(problem.find("line "), std::string::npos) << problem;
    }
  }
  // Whatever FormatSettings writes, ParseSettings reads back as the same settings, including unset
  // fields.
  for (const WindowSettings s : {WindowSettings{}, WindowSettings{true, 5}, WindowSettings{false, {}}}) {
    std::string problem;
    EXPECT_EQ(hosts::desktop::ParseSettings(hosts::desktop::FormatSettings(s), problem), s);
  }
}

// Each field the options set wins, and each field they leave unset is taken from the file, so one
// setting can come from each.
TEST(Settings, TheCommandLineWinsOverTheFileWhereItSaysSomething) {
  const struct {
    WindowSettings file, options, want;
  } cases[] = {
      {{}, {}, {}},
      {{true, 3}, {}, {true, 3}},
      {{}, {false, 2}, {false, 2}},
      {{true, 3}, {false, 2}, {false, 2}},
      {{true, {}}, {{}, 5}, {true, 5}},
      {{{}, 4}, {false, {}}, {false, 4}},
  };
  // Settings are compared as text, so a failure shows both values in words, with an unset field
  // shown as unset.
  const auto said = [](const WindowSettings& s) {
    return std::string("fullscreen ") + (s.fullscreen ? (*s.fullscreen ? "yes" : "no") : "unset") + ", scale " +
           (s.scale ? std::to_string(*s.scale) : "unset");
  };
  for (const auto& c : cases)
    EXPECT_EQ(said(hosts::desktop::Overlay(c.file, c.options)), said(c.want))
        << "the file says " << said(c.file) << "; the options " << said(c.options);
}

// The folders config/korvel are not made by the test, so the first SaveSettings must create them.
TEST(Settings, SavedWholeAndReadBack) {
  fixtures::TempDir dir;
  const fs::path file = dir.path() / "config/korvel/korvel.conf";
  EXPECT_EQ(hosts::desktop::LoadSettings(file), WindowSettings{});  // none yet
  ASSERT_TRUE(hosts::desktop::SaveSettings(file, {true, 3}));
  EXPECT_EQ(hosts::desktop::LoadSettings(file), (WindowSettings{true, 3}));
  ASSERT_TRUE(hosts::desktop::SaveSettings(file, {false, {}}));
  EXPECT_EQ(hosts::desktop::LoadSettings(file), (WindowSettings{false, {}}));
  // Written by renaming a temporary file: nothing else is left beside it.
  int files = 0;
  // Only the settings file may be in the folder, so no temporary file is left over.
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++files;
  EXPECT_EQ(files, 1);

  // What cannot be used gives the defaults.
  fixtures::WriteFile(file, fixtures::Bytes(70000, 'a'));
  // A file of 70000 bytes with no usable line gives the defaults, not a failure.
  EXPECT_EQ(hosts::desktop::LoadSettings(file), WindowSettings{});
  std::string long_but_good(70000, '#');
  long_but_good += "\nscale = 2\n";
  fixtures::WriteFile(file, fixtures::Bytes(long_but_good.begin(), long_but_good.end()));
  // Every line here is a comment or valid, yet the result is the defaults, so a file this long is
  // rejected whatever it holds.
  EXPECT_EQ(hosts::desktop::LoadSettings(file), WindowSettings{});
  // A folder at the file's path gives the defaults too.
  EXPECT_EQ(hosts::desktop::LoadSettings(dir.path() / "config"), WindowSettings{});  // a folder
  // A file where the folder should be: nothing is written.
  EXPECT_FALSE(hosts::desktop::SaveSettings(file / "korvel.conf", {true, 2}));
}

}  // namespace
