// What the fuzz targets share: a machine in the 640x480 mode whose files
// are held in memory, so that no input is written to disk.
#pragma once

#include "host_api/attach.h"
#include "host_api/host.h"
#include "host_api/null_host.h"
#include "platform/start_in_640.h"

namespace fuzzhost {

// The kit attached to a quiet host, in the 640x480 mode, for one input;
// the input's files go into host.files.
struct KitIn640 {
  kit::NullHost host;
  KitIn640() { kit::StartIn640(host); }
  ~KitIn640() { kit::Detach(); }
};

}  // namespace fuzzhost
