#include "platform/files.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/runtime_error.h"

namespace kit {

File::~File() { Close(); }

int File::OpenForInput(const std::string& name) {
  Close();
  struct stat st {};
  if (::stat(name.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kErrPathFileAccess;
  f_ = std::fopen(name.c_str(), "rb");
  if (f_ != nullptr) return 0;
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
      return kErrFileNotFound;
    case EACCES:
    case EPERM:
      return kErrPermissionDenied;
    default:
      return kErrPathFileAccess;
  }
}

std::int64_t File::Length() const {
  if (f_ == nullptr) return -1;
  struct stat st {};
  if (::fstat(fileno(f_), &st) != 0) return -1;
  return st.st_size;
}

std::size_t File::ReadSome(std::span<std::uint8_t> out) {
  if (f_ == nullptr || out.empty()) return 0;
  return std::fread(out.data(), 1, out.size(), f_);
}

bool File::Seek(std::int64_t offset) { return f_ != nullptr && offset >= 0 && fseeko(f_, offset, SEEK_SET) == 0; }

bool File::Failed() const { return f_ == nullptr || std::ferror(f_) != 0; }

void File::Close() {
  if (f_ != nullptr) std::fclose(f_);
  f_ = nullptr;
}

}  // namespace kit
