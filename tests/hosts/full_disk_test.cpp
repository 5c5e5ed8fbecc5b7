// A disk that fills up under the files written for the player: the write
// fails and says why, leaves no partial file, and the file it was to
// replace stays whole. Each case runs in a child process, where the disk
// is made full in one of two ways.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "hosts/desktop/player_files.h"
#include "hosts/desktop/screenshot.h"
#include "hosts/desktop/settings.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;

// A way to make the disk under a folder full, in a child process: `mount`
// readies the folder, before anything is written there, and `fill` then
// fills it. Each returns what keeps it from working here, or "".
struct FullDisk {
  const char* name;   // in the test's name
  const char* error;  // what the failed write says
  std::function<std::string(const fs::path&)> mount, fill;
};

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Writes to any file stop at 64 bytes, as on a full disk; without SIGXFSZ
// ignored the writer would be killed rather than told.
std::string LimitFileSize(const fs::path&) {
  signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{64, 64};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? "" : Errno("setrlimit");
}

// A small file system of its own over the folder, seen by this process alone.
std::string MountSmallTmpfs(const fs::path& dir) {
  if (unshare(CLONE_NEWNS) != 0) return Errno("unshare");
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return Errno("making the mounts private");
  if (mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=64k") != 0) return Errno("mount tmpfs");
  return "";
}

// Fills it with one file until no more will go in.
std::string FillTmpfs(const fs::path& dir) {
  std::ofstream filler(dir / "filler", std::ios::binary);
  const std::vector<char> block(4096, 'x');
  for (int i = 0; i < 1000 && filler.write(block.data(), static_cast<std::streamsize>(block.size())); ++i) {
  }
  filler.close();
  return fs::file_size(dir / "filler") < 1000 * block.size() ? "" : "the tmpfs did not fill";
}

const FullDisk kFullDisks[] = {
    {"FileSizeLimit", "File too large", [](const fs::path&) { return std::string(); }, LimitFileSize},
    {"SmallTmpfs", "No space left on device", MountSmallTmpfs, FillTmpfs},
};

// The files in a folder but the filler, sorted, as "name:size" words.
std::string Listing(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "filler") names.push_back(name + ":" + std::to_string(e.file_size()));
  }
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : " ") + n;
  return out;
}

// Runs `test` in a child with `disk` full under `dir`; `before` writes what
// is to be there first. What `test` said, or why the disk could not be
// made full this way (after kCannot).
constexpr std::string_view kCannot = "cannot: ";
std::optional<std::string> WithFullDisk(const FullDisk& disk, const fs::path& dir, const std::function<void()>& before,
                                        const std::function<std::string()>& test) {
  return fixtures::InChild([&] {
    if (const std::string why = disk.mount(dir); !why.empty()) return std::string(kCannot) + why;
    before();
    if (const std::string why = disk.fill(dir); !why.empty()) return std::string(kCannot) + why;
    return test();
  });
}

class FullDiskTest : public ::testing::TestWithParam<FullDisk> {
 protected:
  // Runs `test` as WithFullDisk does; skips where the way cannot be used.
  std::string Run(const fs::path& dir, const std::function<void()>& before, const std::function<std::string()>& test) {
    const auto said = WithFullDisk(GetParam(), dir, before, test);
    EXPECT_TRUE(said.has_value()) << "the child did not end";
    return said.value_or("");
  }
  fixtures::TempDir home_;
};

TEST_P(FullDiskTest, TheSettingsFileItWasToReplaceStaysWhole) {
  const fs::path dir = home_.path() / "config/korvel";
  fs::create_directories(dir);
  const fs::path file = dir / "korvel.conf";
  const std::string previous = hosts::desktop::FormatSettings({true, 2});
  const std::string said = Run(
      dir, [&] { std::ofstream(file) << previous; },
      [&] {
        std::string why;
        const bool ok = hosts::desktop::WriteFileWhole(file, hosts::desktop::FormatSettings({false, 7}), why);
        return std::string(ok ? "written" : "not written") + "; " + why + "; " + Listing(dir) + "; " +
               fixtures::ReadText(file);
      });
  if (said.starts_with(kCannot)) GTEST_SKIP() << said;
  EXPECT_EQ(said, "not written; cannot write " + file.string() + ": " + GetParam().error +
                      "; korvel.conf:" + std::to_string(previous.size()) + "; " + previous);
}

TEST_P(FullDiskTest, AScreenshotIsNotSavedAndLeavesNothing) {
  const fs::path dir = home_.path() / "Pictures/korvel";
  fs::create_directories(dir);
  fixtures::ScopedEnv tz("TZ", "UTC");
  tzset();
  const std::string said = Run(
      dir, [] {},
      [&] {
        std::vector<std::uint8_t> pixels(640 * 480);
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 / 640);
        const std::array<std::uint8_t, 768> dac{};
        const auto shot = hosts::desktop::SaveScreenshot(dir, 1797070500, pixels, dac);
        return std::string(shot.ok ? "saved" : "not saved") + "; " + shot.why + "; " + Listing(dir);
      });
  if (said.starts_with(kCannot)) GTEST_SKIP() << said;
  EXPECT_EQ(said, "not saved; cannot write " + (dir / "korvel-20261212-101500.png").string() + ": " + GetParam().error +
                      "; ");
}

INSTANTIATE_TEST_SUITE_P(Ways, FullDiskTest, ::testing::ValuesIn(kFullDisks),
                         [](const ::testing::TestParamInfo<FullDisk>& way) { return std::string(way.param.name); });

}  // namespace
