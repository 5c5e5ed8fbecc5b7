#include "flow/font.h"

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/runtime_error.h"

using namespace kit;

namespace {
constexpr const char* kFontFile = "digital.fnt";
constexpr const char* kWhere = "LoadTextFont";
}  // namespace

void LoadTextFont() {
  File file;
  if (const int err = file.OpenForInput(kFontFile)) RuntimeError(err, kWhere);
  const auto length = file.Length();
  file.Close();
  if (length < 0) RuntimeError(kErrDeviceIo, kWhere);
  // A file of the wrong size is reported as not found, as it always was.
  if (length != kFontRecordSize) RuntimeError(kErrFileNotFound, kWhere);

  if (const int err = file.OpenForInput(kFontFile)) RuntimeError(err, kWhere);
  FontRecord font{};
  const std::size_t got = file.ReadSome(font);
  const bool failed = file.Failed();
  file.Close();
  if (got != font.size()) RuntimeError(failed ? kErrDeviceIo : kErrInputPastEnd, kWhere);
  SetFont(font);
}
