// The floor that the page's start-up is measured against: a page that draws
// one 640x480 frame from WebAssembly and does nothing else.
#include <emscripten.h>

#include <cstdint>
#include <vector>

// clang-format off
EM_JS(void, show_frame, (const std::uint8_t* rgba), {
  document.getElementById('picture').getContext('2d', {alpha: false})
      .putImageData(new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 640 * 480 * 4), 640, 480), 0, 0);
});
// clang-format on

int main() {
  static std::vector<std::uint8_t> rgba(640 * 480 * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = static_cast<std::uint8_t>(i / 4 % 640);
    rgba[i + 1] = static_cast<std::uint8_t>(i / 4 / 640);
    rgba[i + 3] = 255;
  }
  show_frame(rgba.data());
}
