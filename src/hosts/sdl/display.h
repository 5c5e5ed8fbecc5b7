// The window that shows the kit's 640x480 screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

namespace korvel {

class Display {
 public:
  Display() = default;
  ~Display() { Close(); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window at the largest integer scale that fits the desktop.
  // On failure says why in `why`.
  bool Open(std::string& why);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* Window() const { return window_; }

  // Whether the kit's screen differs from what was last presented.
  bool Stale() const;
  // Converts the kit's screen when it changed and presents it. With vsync
  // this waits for the display's next retrace.
  void Present();
  // The content must be presented again (the window was exposed or resized).
  void Invalidate() { invalid_ = true; }
  // Whether presenting waits for the retrace: asked for, granted, and seen.
  bool PacedByVsync() const { return vsync_; }

  void ToggleFullScreen();

 private:
  // Whether the texture or the window lags behind the kit's screen.
  bool Changed() const;
  void Convert();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t converted_ = 0;  // the kit's display generation in the texture
  bool invalid_ = true;
  bool vsync_ = false;
  int quickPresents_ = 0;        // presents in a row that did not wait
  std::uint64_t lastPresent_ = 0;  // SDL performance counter
};

}  // namespace korvel
