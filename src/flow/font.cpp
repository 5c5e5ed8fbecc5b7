/*
 * Loads the text font by opening the file twice: first only to measure its length, then to read
 * one font record, which SetFont installs. Each failure goes to RuntimeError with its own error
 * number.
 */
#include "flow/font.h"

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/runtime_error.h"

namespace {
constexpr const char* kFontFile = "digital.fnt";
constexpr const char* kWhere = "LoadTextFont";
}  // namespace

void LoadTextFont() {
  kit::File file;
  if (const int err = file.OpenForInput(kFontFile)) kit::RuntimeError(err, kWhere);
  const auto length = file.Length();
  file.Close();
  if (length < 0) kit::RuntimeError(kit::kErrDeviceIo, kWhere);
  // A file of the wrong size is reported as not found, as it always was.
  if (length != kit::kFontRecordSize) kit::RuntimeError(kit::kErrFileNotFound, kWhere);

  if (const int err = file.OpenForInput(kFontFile)) kit::RuntimeError(err, kWhere);
  kit::FontRecord font{};
  const std::size_t got = file.ReadSome(font);
  const bool failed = file.Failed();
  file.Close();
  // A short read reports a device I/O error if the file recorded a failure, and input past end
  // otherwise.
  if (got != font.size()) kit::RuntimeError(failed ? kit::kErrDeviceIo : kit::kErrInputPastEnd, kWhere);
  kit::SetFont(font);
}
