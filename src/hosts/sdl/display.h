// The window that shows the kit's 640x480 screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

#include "hosts/desktop/settings.h"
#include "hosts/desktop/window_geometry.h"
#include "hosts/sdl/wm_state.h"

namespace hosts::sdl {

class Display {
 public:
  Display() = default;
  ~Display() { Close(); }
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Opens the window as `wanted` says: full screen or not, and at the
  // largest whole scale that fits the desktop's usable area with the
  // window's frame, or the wanted scale where that fits. On failure says
  // why in `why`.
  bool Open(const desktop::WindowSettings& wanted, std::string& why);
  void Close();
  bool IsOpen() const { return window_ != nullptr; }
  SDL_Window* Window() const { return window_; }

  // Whether the kit's screen differs from what was last presented.
  bool Stale() const;
  // Converts the kit's screen when it changed and presents it. With vsync
  // this waits for the display's next retrace.
  void Present();
  // Whether presenting waits for the retrace: asked for, granted, and seen.
  bool PacedByVsync() const { return vsync_; }

  // Follows what happened to the window: shown, exposed, resized, put in
  // or out of full screen or maximised, by the player or the window manager.
  // Where the X server's own reports of moves and sizes are not heard (not
  // X11) and the window moved or changed size under the pointer, returns
  // the picture's pixel the pointer is on now, for the kit's pointer to follow.
  std::optional<common::Pixel> OnWindowEvent(const SDL_WindowEvent& e);
  // On X11, the same for every move or change of size the X server reported
  // since the last call, whoever made it; nothing when there was none.
  std::optional<common::Pixel> OnPlacementChange();
  // The picture's pixel under a pointer position in the window.
  common::Pixel PicturePoint(int x, int y) const;

  // Full screen on or off; the system pointer is moved along, so that it
  // stays on the same pixel of the picture.
  void ToggleFullScreen();

  // Shows "Korvel Flightsim - note" as the title for a few seconds.
  void Note(const std::string& note);
  // Ends what has a time limit: a note, keeping the pointer in place.
  void Tick();
  // Seconds until Tick has something to end; nothing when nothing has a limit.
  std::optional<double> SecondsUntilTick() const;

  // What the player has changed since the last call: full screen, and the
  // scale of the window when it is neither full screen nor maximised.
  std::optional<desktop::WindowSettings> TakeChanges();

 private:
  // Whether the texture or the window lags behind the kit's screen.
  bool Changed() const;
  void Convert();
  // Moves the window to the middle of the usable area once its frame is known.
  void Place();
  // Where the picture goes after a change of the window's size.
  void FitPicture();
  // After a move or a change of size: the system pointer put back on the
  // picture's pixel it is to stay on, or else the pixel now under it.
  std::optional<common::Pixel> PointerAfterChange();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  std::uint64_t converted_ = 0;  // the kit's display generation in the texture
  bool invalid_ = true;
  bool vsync_ = false;
  int quickPresents_ = 0;          // presents in a row that did not wait
  std::uint64_t lastPresent_ = 0;  // SDL performance counter

  desktop::WindowSettings wanted_;
  common::Rect usable_;
  bool placed_ = false;
  common::Rect picture_;   // in the renderer's pixels
  double pointScale_ = 1;  // renderer pixels per window pixel
  bool fullscreen_ = false;
  bool maximisedBefore_ = false;  // when full screen began
  int scale_ = 1;                 // of the window when neither full screen nor maximised
  desktop::WindowSettings changes_;

  PlacementWatch placementWatch_;
  std::optional<common::Pixel> pointerPixel_;  // the picture's pixel the pointer is to stay on
  std::uint64_t pointerPixelUntil_ = 0;
  bool pointerPutBack_ = false;  // the pointer was put there since the window changed
  std::uint64_t noteUntil_ = 0;
};

}  // namespace hosts::sdl
