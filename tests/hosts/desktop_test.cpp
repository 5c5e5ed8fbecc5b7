// The real machine's desktop files: the XDG folders and the log that keeps
// the libraries' messages off the text screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "hosts/desktop/log.h"
#include "hosts/desktop/xdg.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;

using Env = fixtures::ScopedEnv;

TEST(Xdg, BaseFoldersFollowTheEnvironmentOnlyWhenAbsolute) {
  Env home("HOME", "/home/pilot");
  {
    Env state("XDG_STATE_HOME", "/tmp/st"), config("XDG_CONFIG_HOME", "/tmp/cf");
    EXPECT_EQ(hosts::desktop::xdg::StateHome(), fs::path("/tmp/st"));
    EXPECT_EQ(hosts::desktop::xdg::ConfigHome(), fs::path("/tmp/cf"));
  }
  Env state("XDG_STATE_HOME", "relative/st"), config("XDG_CONFIG_HOME", "");
  EXPECT_EQ(hosts::desktop::xdg::StateHome(), fs::path("/home/pilot/.local/state"));
  EXPECT_EQ(hosts::desktop::xdg::ConfigHome(), fs::path("/home/pilot/.config"));
}

TEST(Xdg, PicturesFolderAsXdgUserDirTellsIt) {
  fixtures::TempDir dir;
  Env home("HOME", "/home/pilot"), config("XDG_CONFIG_HOME", dir.path().string());
  const struct {
    const char* file;
    const char* want;
  } cases[] = {
      {nullptr, "/home/pilot/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/pilot/Bilder"},
      {"# c\n  XDG_PICTURES_DIR=\"/srv/shots\"  \nXDG_MUSIC_DIR=\"$HOME/M\"\n", "/srv/shots"},
      {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/pilot/My \"Pics\""},
      {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/pilot/B"},
      {"XDG_PICTURES_DIR=\"Pictures\"\n", "/home/pilot/Pictures"},  // relative: not allowed
      {"XDG_PICTURES_DIR=$HOME/Unquoted\n", "/home/pilot/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOMEX\"\n", "/home/pilot/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/pilot"},
  };
  for (const auto& c : cases) {
    fs::remove(dir.path() / "user-dirs.dirs");
    if (c.file != nullptr) std::ofstream(dir.path() / "user-dirs.dirs") << c.file;
    EXPECT_EQ(hosts::desktop::xdg::PicturesDir(), fs::path(c.want)) << (c.file ? c.file : "(no file)");
  }
}

// For a child process, since the log takes over standard error for good:
// starts the log under `state` and writes to standard error, to the log and
// to the player. Gives "log 'PATH'; " and what reached the player's
// standard error (a pipe, read back here).
std::string SayThroughTheLog(const fs::path& state) {
  int player[2];
  if (pipe2(player, O_NONBLOCK) != 0 || dup2(player[1], 2) != 2) return "no pipe";
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  hosts::desktop::log::Start();
  std::fputs("ALSA lib says something\n", stderr);
  std::fflush(stderr);
  hosts::desktop::log::Line("a note");
  hosts::desktop::log::Tell("the display was lost");
  std::string out = "log '" + hosts::desktop::log::Path() + "'; ";
  char buf[256];
  for (ssize_t n; (n = read(player[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  return out;
}

// What is written to standard error lands in the log, and Tell's line on
// the standard error found at start.
TEST(Log, StandardErrorGoesToTheLogAndTellToThePlayer) {
  fixtures::TempDir dir;
  const auto said = fixtures::InChild([&] { return SayThroughTheLog(dir.path() / "state"); });
  ASSERT_TRUE(said.has_value());
  EXPECT_EQ(*said, "log '" + (dir.path() / "state/korvel/korvel.log").string() + "'; korvel: the display was lost\n");
  const std::string log = fixtures::ReadText(dir.path() / "state/korvel/korvel.log");
  for (const char* line : {"korvel 0.96 started\n", "ALSA lib says something\n", "a note\n", "the display was lost\n"})
    EXPECT_NE(log.find(line), std::string::npos) << line << " missing from:\n" << log;
  EXPECT_EQ(fs::status(dir.path() / "state/korvel/korvel.log").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// Where no log can be opened, what the libraries say goes nowhere rather
// than over the text screen, and Tell's line still reaches the player. As
// an ordinary user in a child process: root writes into any folder.
TEST(Log, NoLogToBeOpenedKeepsTheTextScreenClean) {
  const struct {
    const char* name;
    void (*make)(const fs::path& state);
  } cases[] = {
      {"a file where the folder should be", [](const fs::path& state) { fixtures::WriteFile(state, {'x'}); }},
      {"a folder its user may not write",
       [](const fs::path& state) {
         fs::create_directories(state);
         fs::permissions(state, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const fs::path state = dir.path() / "state";
    c.make(state);
    const auto said = fixtures::InChildAsOrdinaryUser([&] { return SayThroughTheLog(state); });
    ASSERT_TRUE(said.has_value());
    if (*said == fixtures::kNoOrdinaryUser) GTEST_SKIP() << *said;
    EXPECT_EQ(*said, "log ''; korvel: the display was lost\n");
  }
}

}  // namespace
