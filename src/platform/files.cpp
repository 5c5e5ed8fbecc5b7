#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/runtime_error.h"

namespace kit {

File::~File() { Close(); }

int File::OpenForInput(const std::string& name) {
  Close();
  // Without O_NONBLOCK a named pipe in a file's place would hold the open
  // until something writes to it; reads block as usual afterwards.
  fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) {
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
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || S_ISDIR(st.st_mode)) {
    Close();
    return kErrPathFileAccess;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  length_ = S_ISREG(st.st_mode) ? st.st_size : -1;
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
  while (fd_ >= 0 && !out.empty()) {
    const ssize_t n = ::read(fd_, out.data(), out.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) {
      failed_ = true;
      break;
    }
  }
  return 0;
}

bool File::Seek(std::int64_t offset) { return fd_ >= 0 && offset >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset; }

bool File::Failed() const { return fd_ < 0 || failed_; }

void File::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  length_ = -1;
  failed_ = false;
}

}  // namespace kit
