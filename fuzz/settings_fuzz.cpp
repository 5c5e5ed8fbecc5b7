// Arbitrary text as the settings file and as the user-dirs.dirs file that
// names the pictures folder. A settings file that parses must come back
// the same after it is written out and read again.
#include <cstdlib>
#include <string>

#include "hosts/desktop/settings.h"
#include "hosts/desktop/xdg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  if (const auto settings = hosts::desktop::ParseSettings(text, problem)) {
    std::string again;
    const auto reread = hosts::desktop::ParseSettings(hosts::desktop::FormatSettings(*settings), again);
    if (!reread || !(*reread == *settings)) std::abort();
  } else if (problem.empty()) {
    std::abort();  // a damaged file always says where
  }
  const auto pictures = hosts::desktop::xdg::PicturesDirIn(text, "/home/pilot");
  if (!pictures.empty() && !pictures.is_absolute()) std::abort();
  return 0;
}
