/*
 * Saves one screenshot by trying names from the bare stamp up to stamp-100 and handing each free
 * one to WriteFileAtomically, with no replacing. A lambda writes the indexed PNG into the
 * temporary file that WriteFileAtomically supplies. The loop ends at the first success, or at a
 * failure that leaves no file at that name; when another file took the name meanwhile, the next
 * suffix is tried.
 */
#include "hosts/desktop/screenshot.h"

#include "host_api/display_model.h"
#include "hosts/desktop/player_files.h"
#include "hosts/desktop/xdg.h"
#include "hosts/png/png.h"

namespace hosts::desktop {

namespace fs = std::filesystem;

SavedShot SaveScreenshot(const fs::path& dir, std::time_t when, std::span<const std::uint8_t> pixels,
                         std::span<const std::uint8_t, 768> colourTable6) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "korvel-%Y%m%d-%H%M%S", &local);
  auto write = [&](const fs::path& temporary) {
    return png::WriteIndexedPng(temporary.string(), pixels, kit::kScreenWidth, kit::kScreenHeight, colourTable6);
  };
  SavedShot shot;
  // A player cannot take a hundred shots in one second.
  for (int n = 1; n <= 100; ++n) {
    shot.name = std::string(stamp) + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
    const fs::path path = dir / shot.name;
    std::error_code ec;
    if (fs::exists(path, ec)) continue;
    shot.ok = WriteFileAtomically(path, false, write, shot.why);
    // Another shot may have taken the name meanwhile: try the next.
    if (shot.ok || !fs::exists(path, ec)) break;
  }
  if (!shot.ok) {
    // Here `why` is still empty only when the loop never called WriteFileAtomically, because all
    // 100 names already existed.
    if (shot.why.empty()) shot.why = "every name of this second is taken";
    shot.name.clear();
  }
  return shot;
}

fs::path ScreenshotDir() { return xdg::PicturesDir() / "korvel"; }

}  // namespace hosts::desktop
