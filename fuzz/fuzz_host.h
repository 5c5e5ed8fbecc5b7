// What the fuzz targets share: a machine in the 640x480 mode, and files in a
// scratch folder of their own.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/kit.h"
#include "platform/null_host.h"

namespace fuzzhost {

// The target's files live in a folder of its own, removed when it exits.
inline void InScratchFolder() {
  static const struct Scratch {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("korvel-fuzz-" + std::to_string(::getpid()));
    Scratch() {
      std::filesystem::create_directories(dir);
      std::filesystem::current_path(dir);
    }
    ~Scratch() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } scratch;
}

// The kit attached to a quiet host, in the 640x480 mode, for one input.
struct Machine {
  kit::NullHost host;
  Machine() {
    InScratchFolder();
    kit::StartIn640(host);
  }
  ~Machine() { kit::Detach(); }
};

inline void WriteFile(const char* name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* f = std::fopen(name, "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace fuzzhost
