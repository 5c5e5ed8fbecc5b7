// Where the kit's files come from: the folder the scripted PC is given, and
// files held in memory (the null host's, the fuzzers', the scripted PC's).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "host_api/attach.h"
#include "host_api/null_host.h"
#include "hosts/scripted/scripted_host.h"
#include "platform/files.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;
using fixtures::Bytes;

struct Read {
  int error = 0;
  Bytes bytes;
};

// Opens `name` through the kit on `host` and reads it whole.
Read ReadThrough(kit::Host& host, const std::string& name) {
  kit::Attach(host);
  kit::File f;
  Read r;
  r.error = f.OpenForInput(name);
  if (r.error == 0) {
    r.bytes.resize(static_cast<std::size_t>(f.Length()));
    r.bytes.resize(f.ReadSome(r.bytes));
  }
  kit::Detach();
  return r;
}

std::unique_ptr<hosts::scripted::ScriptedHost> ScriptedPc(hosts::scripted::Disk disk, std::ostream& out) {
  hosts::scripted::ScriptError error{};
  auto script = hosts::scripted::ParseScript("", error);
  EXPECT_TRUE(script);
  return std::make_unique<hosts::scripted::ScriptedHost>(std::move(*script), fs::path(), out, std::move(disk));
}

struct Case {
  const char* name;
  int error;
  Bytes bytes;
};

void ExpectReads(kit::Host& host, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Read r = ReadThrough(host, c.name);
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(r.bytes, c.bytes);
  }
}

TEST(HostFiles, TheScriptedPcReadsTheFolderItIsGivenAndNothingBeyondIt) {
  fixtures::TempDir dir;
  fs::create_directories("disk/sub");
  fixtures::WriteFile("disk/Font.fnt", {1, 2, 3});
  fixtures::WriteFile("Font.fnt", {9});
  fixtures::WriteFile("Other.fnt", {8});
  std::ostringstream out;

  const auto pc = ScriptedPc(fs::path("disk"), out);
  ExpectReads(*pc, {{"Font.fnt", 0, {1, 2, 3}},
                    {"font.fnt", 53, {}},   // names keep their case, as the file system has them
                    {"Other.fnt", 53, {}},  // the current directory is not the disk
                    {"sub", 75, {}}});

  // No folder: the current directory, as korvel-sim has it.
  const auto here = ScriptedPc(fs::path(), out);
  ExpectReads(*here, {{"Font.fnt", 0, {9}}, {"disk/Font.fnt", 0, {1, 2, 3}}});
}

TEST(HostFiles, FilesHeldInMemoryAreFoundByTheirExactNames) {
  kit::MemoryFiles files;
  files.Put("A.PCX", {5, 6, 7, 8});
  files.Put("EMPTY", {});
  const std::vector<Case> cases = {
      {"A.PCX", 0, {5, 6, 7, 8}}, {"EMPTY", 0, {}}, {"a.pcx", 53, {}}, {"B.PCX", 53, {}}, {"", 53, {}}};

  kit::NullHost quiet;
  quiet.files = files;
  ExpectReads(quiet, cases);

  // The scripted PC with a disk in memory sees the same, and no real file.
  fixtures::TempDir dir;
  fixtures::WriteFile("B.PCX", {1});
  std::ostringstream out;
  const auto pc = ScriptedPc(files, out);
  ExpectReads(*pc, cases);
}

TEST(HostFiles, AFileInMemoryReadsLikeOneOnDisk) {
  kit::NullHost host;
  host.files.Put("F", {10, 11, 12, 13, 14});
  kit::Attach(host);
  kit::File f;
  ASSERT_EQ(f.OpenForInput("F"), 0);
  EXPECT_EQ(f.Length(), 5);

  // Replaced while open: the open file keeps what it had.
  host.files.Put("F", {99});
  std::uint8_t two[2] = {};
  EXPECT_EQ(f.ReadSome(two), 2u);
  EXPECT_EQ(two[1], 11);
  ASSERT_TRUE(f.Seek(4));
  std::uint8_t rest[8] = {};
  EXPECT_EQ(f.ReadSome(rest), 1u);
  EXPECT_EQ(rest[0], 14);
  // Past the end the position may go, and finds nothing there: no error.
  ASSERT_TRUE(f.Seek(1000));
  EXPECT_EQ(f.ReadOnce(rest), 0u);
  EXPECT_FALSE(f.Seek(-1));
  EXPECT_FALSE(f.Failed());

  ASSERT_EQ(f.OpenForInput("F"), 0);
  EXPECT_EQ(f.Length(), 1);
  kit::Detach();
}

}  // namespace
