/*
 * Binds the host's browser calls to methods of the page's Korvel object through Emscripten's
 * EM_JS, which passes addresses into the module's memory for the page to read or fill through
 * HEAPU8, HEAP32 and HEAPF64. The EM_ASYNC_JS functions await a promise, suspending the module
 * until it settles. DataFiles depends on call order: korvel_data_count awaits the files and stores
 * them in Korvel.loadedFiles, and the size, name and copy functions then index that stored list.
 */
#include "hosts/web/browser.h"

#include <emscripten.h>

// Each function hands over to the page's Korvel object (page/page.js).
// clang-format off
EM_JS(double, korvel_now, (), { return performance.now() / 1000; });
EM_JS(int, korvel_hundredths, (), { return Korvel.hundredths(); });
// A view over the module's memory, not a copy: rgba must point at 640*480*4 bytes.
EM_JS(void, korvel_show_frame, (const std::uint8_t* rgba), {
  Korvel.showFrame(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4));
});
EM_JS(void, korvel_show_text, (const char* lines), { Korvel.showText(UTF8ToString(lines)); });
EM_JS(void, korvel_show_graphics, (bool graphics), { Korvel.showGraphics(graphics); });
// Shifting converts byte addresses to element indices: size >> 2 for 32-bit integers, with width
// at size[0] and height at size[1], and ratio >> 3 for a double.
EM_JS(void, korvel_area, (int* size, double* ratio), {
  const area = Korvel.area();
  HEAP32[size >> 2] = area.width;
  HEAP32[(size >> 2) + 1] = area.height;
  HEAPF64[ratio >> 3] = area.ratio;
});
EM_JS(void, korvel_place, (int x, int y, int w, int h, double ratio), { Korvel.place(x, y, w, h, ratio); });
EM_JS(void, korvel_tone, (int hz, double seconds), { Korvel.tone(hz, seconds); });
EM_JS(void, korvel_no_flight, (), { Korvel.noFlight(); });
EM_JS(void, korvel_toggle_full_screen, (), { Korvel.toggleFullScreen(); });
EM_JS(void, korvel_ended, (), { Korvel.ended(); });
EM_JS(void, korvel_wake, (), { Korvel.wake(); });
EM_ASYNC_JS(void, korvel_wait, (double seconds), { await Korvel.wait(seconds); });
EM_ASYNC_JS(void, korvel_retrace, (), { await Korvel.retrace(); });
EM_ASYNC_JS(void, korvel_run_again, (), { await Korvel.runAgain(); });
EM_ASYNC_JS(int, korvel_data_count, (), {
  Korvel.loadedFiles = await Korvel.files;
  return Korvel.loadedFiles.length;
});
EM_JS(int, korvel_data_size, (int i), { return Korvel.loadedFiles[i].bytes.length; });
// stringToUTF8 writes at most capacity bytes, terminator included, so longer names are cut short.
EM_JS(void, korvel_data_name, (int i, char* out, int capacity), {
  stringToUTF8(Korvel.loadedFiles[i].name, out, capacity);
});
// out must hold as many bytes as korvel_data_size reports for i.
EM_JS(void, korvel_data_copy, (int i, std::uint8_t* out), { HEAPU8.set(Korvel.loadedFiles[i].bytes, out); });
// clang-format on

namespace hosts::web::browser {

double Now() { return korvel_now(); }
std::int32_t TimeOfDayHundredths() { return korvel_hundredths(); }
void ShowFrame(const std::uint8_t* rgba) { korvel_show_frame(rgba); }
void ShowText(const std::string& lines) { korvel_show_text(lines.c_str()); }
void ShowGraphics(bool graphics) { korvel_show_graphics(graphics); }

void AreaSize(int& width, int& height, double& devicePixelRatio) {
  int size[2] = {0, 0};
  korvel_area(size, &devicePixelRatio);
  width = size[0];
  height = size[1];
}

void PlaceScreen(const common::Rect& picture, double devicePixelRatio) {
  korvel_place(picture.x, picture.y, picture.w, picture.h, devicePixelRatio);
}

void Tone(int hz, double seconds) { korvel_tone(hz, seconds); }
void SayNoFlight() { korvel_no_flight(); }
void ToggleFullScreen() { korvel_toggle_full_screen(); }
void Ended() { korvel_ended(); }
void Wait(double seconds) { korvel_wait(seconds); }
void Wake() { korvel_wake(); }
void WaitRetrace() { korvel_retrace(); }
void WaitForRunAgain() { korvel_run_again(); }

std::vector<DataFile> DataFiles() {
  std::vector<DataFile> files(static_cast<std::size_t>(korvel_data_count()));
  for (int i = 0; i < static_cast<int>(files.size()); ++i) {
    // A name longer than 255 bytes of UTF-8 is truncated to fit this buffer.
    char name[256];
    korvel_data_name(i, name, sizeof name);
    files[i].name = name;
    // Sized first, so that the copy into data() has room for every byte.
    files[i].bytes.resize(static_cast<std::size_t>(korvel_data_size(i)));
    korvel_data_copy(i, files[i].bytes.data());
  }
  return files;
}

}  // namespace hosts::web::browser
