#include "hosts/posix/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host_api/error_numbers.h"

namespace hosts::posix {

namespace {

class PosixFile final : public kit::InputFile {
 public:
  PosixFile(int fd, std::int64_t length) : fd_(fd), length_(length) {}
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile() override { ::close(fd_); }

  std::int64_t Length() const override { return length_; }

  std::int64_t Read(std::span<std::uint8_t> out) override {
    for (;;) {
      const ssize_t n = ::read(fd_, out.data(), out.size());
      if (n >= 0) return n;
      if (errno != EINTR) return -1;
    }
  }

  bool Seek(std::int64_t offset) override { return offset >= 0 && ::lseek(fd_, offset, SEEK_SET) == offset; }

 private:
  int fd_;
  std::int64_t length_;
};

}  // namespace

kit::OpenedFile OpenInputFile(const std::string& path) {
  // Without O_NONBLOCK a named pipe in a file's place would hold the open
  // until something writes to it; reads block as usual afterwards.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    switch (errno) {
      case ENOENT:
      case ENOTDIR:
      case ENAMETOOLONG: return {nullptr, kit::kErrFileNotFound};
      case EACCES:
      case EPERM: return {nullptr, kit::kErrPermissionDenied};
      default: return {nullptr, kit::kErrPathFileAccess};
    }
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return {nullptr, kit::kErrPathFileAccess};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // A pipe or a device has no length to tell.
  const std::int64_t length = S_ISREG(st.st_mode) ? st.st_size : -1;
  return {std::make_unique<PosixFile>(fd, length), 0};
}

}  // namespace hosts::posix
