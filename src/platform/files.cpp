#include "platform/files.h"

#include <algorithm>

#include "platform/machine.h"
#include "platform/runtime_error.h"

namespace kit {

File::~File() { Close(); }

int File::OpenForInput(const std::string& name) {
  Close();
  OpenedFile opened = AttachedHost().OpenForInput(name);
  // A host that gives neither a file nor a reason gets the catch-all error.
  if (!opened.file) return opened.error != 0 ? opened.error : kErrPathFileAccess;
  file_ = std::move(opened.file);
  length_ = file_->Length();
  return 0;
}

std::int64_t File::Length() const { return length_; }

std::size_t File::ReadSome(std::span<std::uint8_t> out) {
  std::size_t got = 0;
  while (got < out.size()) {
    const std::size_t n = ReadOnce(out.subspan(got));
    if (n == 0) break;
    got += n;
  }
  return got;
}

std::size_t File::ReadOnce(std::span<std::uint8_t> out) {
  if (!file_ || out.empty()) return 0;
  const std::int64_t n = file_->Read(out);
  if (n < 0) {
    failed_ = true;
    return 0;
  }
  // A host that claims more than it was given room for is not believed.
  return std::min(static_cast<std::size_t>(n), out.size());
}

bool File::Seek(std::int64_t offset) { return file_ && offset >= 0 && file_->Seek(offset); }

bool File::Failed() const { return !file_ || failed_; }

void File::Close() {
  file_.reset();
  length_ = -1;
  failed_ = false;
}

}  // namespace kit
