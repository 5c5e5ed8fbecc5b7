// pcx_dump PICTURE OUT: reads a picture the way the program does (the kit's
// ReadPcxInfo and ShowPcx in the 640x480 mode) and writes what it got to
// OUT: the 768 palette bytes as the file holds them, then the 640x480
// screen, one colour index a pixel, row by row.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "host_api/attach.h"
#include "host_api/display_model.h"
#include "host_api/host.h"
#include "host_api/null_host.h"
#include "hosts/posix/files.h"
#include "platform/pictures.h"
#include "platform/start_in_640.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: pcx_dump PICTURE OUT\n";
    return 2;
  }
  hosts::posix::FilesHost host;
  kit::StartIn640(host);
  std::int16_t width = 0, height = 0, colours = 0;
  kit::Palette palette{};
  const int info = kit::ReadPcxInfo(argv[1], width, height, colours, palette);
  if (info != kit::kPcxDone) {
    std::cerr << "ReadPcxInfo(" << argv[1] << ") gave status " << info << "\n";
    return 1;
  }
  const int shown = kit::ShowPcx(kit::kPixelSet, 0, 0, argv[1]);
  if (shown != kit::kPcxDone) {
    std::cerr << "ShowPcx(" << argv[1] << ") gave status " << shown << "\n";
    return 1;
  }
  std::cout << width << " " << height << " " << colours << "\n";
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(palette.data()), static_cast<std::streamsize>(palette.size()));
  const auto pixels = kit::ScreenPixels();
  out.write(reinterpret_cast<const char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
  kit::Detach();
  return out ? 0 : 1;
}
