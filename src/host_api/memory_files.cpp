/*
 * Serves named byte buffers as readable files. Put keeps each buffer behind a shared pointer. Open
 * gives out a MemoryFile that holds that pointer, with its own read position from 0. Put swaps in
 * a new buffer and leaves the old one as it was, so files already open keep their bytes.
 */
#include "host_api/memory_files.h"

#include <algorithm>
#include <cstring>

#include "host_api/error_numbers.h"

namespace kit {

namespace {

class MemoryFile final : public InputFile {
 public:
  explicit MemoryFile(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}

  std::int64_t Length() const override { return static_cast<std::int64_t>(bytes_->size()); }

  std::int64_t Read(std::span<std::uint8_t> out) override {
    const auto size = static_cast<std::int64_t>(bytes_->size());
    // At or past the end, as after a Seek beyond it, a read finds 0 bytes.
    if (pos_ >= size) return 0;
    // e.g. 10 bytes, position 7 and a 5-byte span copy 3 bytes and leave the position at 10.
    const auto n = std::min<std::int64_t>(size - pos_, static_cast<std::int64_t>(out.size()));
    std::memcpy(out.data(), bytes_->data() + pos_, static_cast<std::size_t>(n));
    pos_ += n;
    return n;
  }

  // As on a disk, the position may go past the end; reads there find nothing.
  bool Seek(std::int64_t offset) override {
    if (offset < 0) return false;
    pos_ = offset;
    return true;
  }

 private:
  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
  std::int64_t pos_ = 0;
};

}  // namespace

void MemoryFiles::Put(const std::string& name, std::vector<std::uint8_t> bytes) {
  files_[name] = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

OpenedFile MemoryFiles::Open(const std::string& name) const {
  const auto it = files_.find(name);
  if (it == files_.end()) return {nullptr, kErrFileNotFound};
  return {std::make_unique<MemoryFile>(it->second), 0};
}

}  // namespace kit
