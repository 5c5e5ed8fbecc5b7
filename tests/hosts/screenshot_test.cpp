// Screenshots: the file names, the file, and what happens when it cannot be written.
#include <gtest/gtest.h>

#include <array>
#include <ctime>

#include "hosts/desktop/screenshot.h"
#include "support/fixtures.h"
#include "support/same_pixels.h"

namespace {

namespace fs = std::filesystem;

// Three shots are saved at the same second into a nested folder under the temporary directory, and
// each one after the first gets a numbered suffix, so none overwrites an earlier one.
TEST(Screenshot, IndexedPngsNamedByTheSecondNoneReplaced) {
  fixtures::TempDir dir;
  // The name is built from `when` in local time, so the zone is fixed to UTC and tzset makes the C
  // library read it again; without this the expected names would depend on the machine.
  fixtures::ScopedEnv tz("TZ", "UTC");
  tzset();
  std::vector<std::uint8_t> pixels(640 * 480);
  // Each row counts up from seven times its row number: i = 640 (row 1, column 0) gives 7, and the
  // cast wraps values past 255.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>(i * 7 / 640);
  std::array<std::uint8_t, 768> dac{};
  // Palette entries stay in 0..63, the six bits a DAC entry holds.
  for (std::size_t i = 0; i < dac.size(); ++i) dac[i] = static_cast<std::uint8_t>(i % 64);
  const std::time_t when = 1797070500;  // 2026-12-12 10:15:00 UTC
  const fs::path shots = dir.path() / "Pictures/korvel";

  std::vector<std::string> names;
  for (int i = 0; i < 3; ++i) {
    const auto shot = hosts::desktop::SaveScreenshot(shots, when, pixels, dac);
    ASSERT_TRUE(shot.ok) << shot.why;
    names.push_back(shot.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"korvel-20261212-101500.png", "korvel-20261212-101500-2.png",
                                             "korvel-20261212-101500-3.png"}));
  const auto png = fixtures::ReadIndexedPng(shots / names[2]);
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, 640);
  EXPECT_EQ(png->height, 480);
  EXPECT_TRUE(fixtures::SamePixels(png->pixels, pixels, 640));
  ASSERT_EQ(png->palette.size(), 768u);
  // Six-bit entries are widened to eight bits by shifting left two and repeating the top two bits
  // below: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
  for (std::size_t i = 0; i < dac.size(); ++i) EXPECT_EQ(png->palette[i], (dac[i] << 2) | (dac[i] >> 4)) << i;
  int files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(shots)) ++files;
  EXPECT_EQ(files, 3) << "a temporary file was left behind";

  // Where the folder cannot be made, nothing is saved and the reason is told.
  fixtures::WriteFile(dir.path() / "file", {1});
  // The path runs through a regular file, so the folder cannot be made.
  const auto failed = hosts::desktop::SaveScreenshot(dir.path() / "file/korvel", when, pixels, dac);
  EXPECT_FALSE(failed.ok);
  EXPECT_TRUE(failed.name.empty());
  EXPECT_NE(failed.why.find("file/korvel"), std::string::npos) << failed.why;
}

}  // namespace
