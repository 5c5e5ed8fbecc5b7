// The real machine's files, for the hosts and tools that read them.
#pragma once

#include <string>

#include "host_api/host.h"
#include "host_api/null_host.h"

namespace hosts::posix {

// Opens `path` for input as the system names it: relative to the current
// directory unless it is absolute, matched case and all. Errors are the
// run-time error numbers of host.h.
kit::OpenedFile OpenInputFile(const std::string& path);

// A host that does nothing but read the real files: for tools that use the
// kit on files they are given.
class FilesHost : public kit::NullHost {
 public:
  kit::OpenedFile OpenForInput(const std::string& name) noexcept override { return OpenInputFile(name); }
};

}  // namespace hosts::posix
