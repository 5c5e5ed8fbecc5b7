// Loading the text font, and the fatal run-time error report.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "flow/font.h"
#include "host_api/attach.h"
#include "platform/detection.h"
#include "platform/runtime_error.h"
#include "support/fixtures.h"
#include "support/kit_fixture.h"
#include "support/pass_through_host.h"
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

// What stands in the font's place and cannot be read as a file ends the
// program with an error of its own. Root reads a file whatever its
// permissions say, so each case runs in a child process as an ordinary user.
TEST(TextFont, WhatCannotBeReadAsAFileHasAnErrorOfItsOwn) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    std::function<void()> make;
    int status;
    const char* message;
  } cases[] = {
      {"a folder", [] { fs::create_directory("digital.fnt"); }, 75, "Path/File access error"},
      {"a file its reader may not read",
       [] {
         fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 16));
         fs::permissions("digital.fnt", fs::perms::owner_write);
       },
       70, "Permission denied"},
      // Nothing writes to it: the open must not wait for a writer.
      {"a named pipe", [] { mkfifo("digital.fnt", 0644); }, 57, "Device I/O error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    c.make();
    const auto got = fixtures::InChildAsOrdinaryUser([] {
      const auto run = simtest::RunScript("");
      return std::to_string(run.status) + " " + run.out;
    });
    ASSERT_TRUE(got.has_value()) << "the run did not end";
    if (*got == fixtures::kNoOrdinaryUser) GTEST_SKIP() << *got;
    EXPECT_TRUE(got->starts_with(std::to_string(c.status) + " ")) << *got;
    EXPECT_TRUE(EndsWith(
        *got, "(Microsoft equivalent version).\n\n\n" + std::string(c.message) + " in module KORVEL at LoadTextFont\n"))
        << *got;
  }
}

// The scripted PC, with the font that was checked for its size changed
// before it is opened again to be read: cut short, or unreadable.
class ChangingFont final : public simtest::PassThroughHost {
 public:
  ChangingFont(hosts::scripted::ScriptedHost& pc, bool readFails) : PassThroughHost(pc), readFails_(readFails) {}

  kit::OpenedFile OpenForInput(const std::string& name) noexcept override {
    if (name == "digital.fnt" && ++opened_ == 2) {
      if (readFails_) return {std::make_unique<Unreadable>(), 0};
      auto shorter = fixtures::DistinctFont(8, 16);
      shorter.resize(4000);
      fixtures::WriteFile(name, shorter);
    }
    return pc_.OpenForInput(name);
  }

 private:
  struct Unreadable final : kit::InputFile {
    std::int64_t Length() const override { return 4098; }
    std::int64_t Read(std::span<std::uint8_t>) override { return -1; }
    bool Seek(std::int64_t) override { return false; }
  };
  bool readFails_;
  int opened_ = 0;
};

TEST(TextFont, AFileThatShrinksOrFailsWhileReadHasAnErrorOfItsOwn) {
  const struct {
    const char* name;
    bool readFails;
    int status;
    const char* message;
  } cases[] = {
      {"cut short after its size was checked", false, 62, "Input past end of file"},
      {"a read that fails", true, 57, "Device I/O error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fixtures::TempDir dir;
    fixtures::WriteFile("digital.fnt", fixtures::DistinctFont(8, 16));
    const auto run = simtest::RunScript(
        "", [&](hosts::scripted::ScriptedHost& pc) { return std::make_unique<ChangingFont>(pc, c.readFails); });
    EXPECT_EQ(run.status, c.status);
    EXPECT_TRUE(EndsWith(run.out, "(Microsoft equivalent version).\n\n\n" + std::string(c.message) +
                                      " in module KORVEL at LoadTextFont\n"))
        << run.out;
    EXPECT_TRUE(run.EventsOf("mode").empty());
  }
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
