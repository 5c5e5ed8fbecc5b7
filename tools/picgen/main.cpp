// picgen OUTDIR: draws the program's pictures and writes them as TZ.PCX,
// P011.PCX and P001B.PCX. The output is the same, byte for byte, on every
// run and every machine: nothing depends on the time, all noise comes from
// fixed seeds, and the maths is picgen's own (detmath.h).
#include <exception>
#include <filesystem>
#include <iostream>

#include "palette.h"
#include "pcx.h"
#include "pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: picgen OUTDIR\n";
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const struct {
      const char* file;
      picgen::Picture (*draw)();
    } pictures[] = {
        {"TZ.PCX", picgen::MakerScreen},
        {"P011.PCX", picgen::TitleScreen},
        {"P001B.PCX", picgen::MenuBackground},
    };
    for (const auto& p : pictures) {
      const picgen::Picture picture = p.draw();
      const picgen::Reduced reduced = picgen::Reduce(picture.canvas, picture.keep,
                                                     picture.emphasis ? &*picture.emphasis : nullptr);
      picgen::WriteBytes(dir / p.file, picgen::EncodePcx(reduced.pixels, reduced.palette));
    }
  } catch (const std::exception& e) {
    std::cerr << "picgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
