// Files, opened and closed within one operation of the program, through
// the attached host (host.h), which knows where they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "host_api/host.h"

namespace kit {

// Errors are the run-time error numbers of the program's run-time library
// (0 for none): 53 file not found, 70 permission denied, 75 path/file access
// error, 57 device I/O error, 62 input past end of file.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  int OpenForInput(const std::string& name);
  std::int64_t Length() const;  // -1 when it cannot be told
  // Reads up to out.size() bytes at the current position; returns how many
  // (fewer only at the end of the file or on an error).
  std::size_t ReadSome(std::span<std::uint8_t> out);
  // One read: whatever the system gives at once, 0 at the end of the file.
  std::size_t ReadOnce(std::span<std::uint8_t> out);
  bool Seek(std::int64_t offset);
  bool Failed() const;  // a read error (not the end of the file) happened
  void Close();

 private:
  std::unique_ptr<InputFile> file_;
  std::int64_t length_ = -1;
  bool failed_ = false;
};

}  // namespace kit
