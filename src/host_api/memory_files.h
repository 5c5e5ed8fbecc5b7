// Files held in memory by name, for hosts whose disk is not the real one
// (tests, fuzzers, tools that use the kit without a machine around it).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host_api/host.h"

namespace kit {

class MemoryFiles {
 public:
  // Holds `bytes` as the file `name`, in place of any file of that name.
  // A file already opened keeps what it had.
  void Put(const std::string& name, std::vector<std::uint8_t> bytes);
  // A name matches only as it was put, case and all, as on the real
  // machine's file system; 53 (file not found) for any other.
  OpenedFile Open(const std::string& name) const;

 private:
  std::map<std::string, std::shared_ptr<const std::vector<std::uint8_t>>, std::less<>> files_;
};

}  // namespace kit
