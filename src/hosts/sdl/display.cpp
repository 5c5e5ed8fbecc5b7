#include "hosts/sdl/display.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "host_api/display_model.h"
#include "host_api/frame.h"
#include "hosts/sdl/window_icon.h"
#include "hosts/sdl/wm_state.h"

namespace hosts::sdl {

using common::AreaPixel;
using common::PictureIn;
using common::PicturePixel;
using common::Pixel;
using desktop::Frame;
using desktop::Placement;
using desktop::PlaceWindow;
using desktop::WindowSettings;

namespace {

constexpr char kTitle[] = "Korvel Flightsim";
constexpr int kW = kit::kScreenWidth, kH = kit::kScreenHeight;
constexpr std::uint64_t kNoteMs = 3000;
// How long after a switch of full screen the window may still be moved or
// resized under the pointer, which is then put back onto its pixel of the
// picture after each change.
constexpr std::uint64_t kKeepPointerMs = 1000;

void SetIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(kWindowIconRgb), kWindowIconSide,
                                                         kWindowIconSide, 24, kWindowIconSide * 3,
                                                         SDL_PIXELFORMAT_RGB24);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

bool Display::Open(const WindowSettings& wanted, std::string& why) {
  if (IsOpen()) return true;
  // Sharp pixels: every scaling is nearest-neighbour.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  wanted_ = wanted;
  SDL_Rect usable{0, 0, kW, kH};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  usable_ = {usable.x, usable.y, usable.w, usable.h};
  // The frame is known once the window manager has framed the window: till
  // then, placed as if it had none.
  const Placement first = PlaceWindow(usable_, {}, wanted.scale);
  fullscreen_ = wanted.fullscreen.value_or(false);
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // Made for OpenGL from the start where it can be: an OpenGL renderer would
  // otherwise destroy the window and make it again.
  for (const Uint32 gl : {Uint32{SDL_WINDOW_OPENGL}, Uint32{0}}) {
    window_ = SDL_CreateWindow(kTitle, first.at.x, first.at.y, kW * first.scale, kH * first.scale, flags | gl);
    if (window_ != nullptr) break;
  }
  if (window_ == nullptr) {
    why = SDL_GetError();
    return false;
  }
  scale_ = first.scale;
  placed_ = false;
  maximisedBefore_ = false;
  changes_ = {};
  pointerPixel_.reset();
  noteUntil_ = 0;
  placementWatch_.Start(window_);
  SDL_SetWindowMinimumSize(window_, kW, kH);
  SetIcon(window_);
  SDL_ShowWindow(window_);
  SDL_PumpEvents();  // the frame, where the window manager has set it already
  Place();

  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kW, kH);
  if (texture_ == nullptr) {
    why = SDL_GetError();
    Close();
    return false;
  }
  SDL_RendererInfo info{};
  vsync_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  quickPresents_ = 0;
  lastPresent_ = 0;
  invalid_ = true;
  FitPicture();
  // The kit draws its own pointer into the picture.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  return true;
}

void Display::Close() {
  // Text input is tied to the window: end it before the window goes.
  if (window_ != nullptr) SDL_StopTextInput();
  placementWatch_.Stop();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

void Display::Place() {
  if (placed_ || fullscreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) return;
  Frame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
    placed_ = true;  // this video driver cannot tell: where it is, it stays
    return;
  }
  if (frame.top == 0 && frame.left == 0 && frame.bottom == 0 && frame.right == 0) return;  // not framed (yet)
  const Placement p = PlaceWindow(usable_, frame, wanted_.scale);
  if (p.scale != scale_) {
    SDL_SetWindowSize(window_, kW * p.scale, kH * p.scale);
    scale_ = p.scale;
  }
  SDL_SetWindowPosition(window_, p.at.x, p.at.y);
  placed_ = true;
}

void Display::FitPicture() {
  int w = 0, h = 0, ww = 0, wh = 0;
  if (renderer_ == nullptr || SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) return;
  SDL_GetWindowSize(window_, &ww, &wh);
  picture_ = PictureIn(w, h);
  pointScale_ = ww > 0 ? static_cast<double>(w) / ww : 1;
}

std::optional<Pixel> Display::OnWindowEvent(const SDL_WindowEvent& e) {
  if (!IsOpen()) return std::nullopt;
  invalid_ = true;  // shown, exposed, resized: the picture is wanted again
  Place();
  if (e.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitPicture();
  // Where the X server's reports are heard, SDL's are not followed for the
  // pointer: some come before the window manager has acted.
  std::optional<Pixel> pointer;
  if (!placementWatch_.Listening() && (e.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.event == SDL_WINDOWEVENT_MOVED))
    pointer = PointerAfterChange();
  if (e.event != SDL_WINDOWEVENT_SIZE_CHANGED && e.event != SDL_WINDOWEVENT_MAXIMIZED &&
      e.event != SDL_WINDOWEVENT_RESTORED)
    return pointer;
  const WmState state = ReadWmState(window_);
  if (state.fullscreen != fullscreen_) {
    fullscreen_ = state.fullscreen;
    changes_.fullscreen = fullscreen_;
  }
  if (!fullscreen_) {
    maximisedBefore_ = state.maximised;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    const int scale = std::min(w / kW, h / kH);
    if (!state.maximised && scale >= 1 && scale != scale_) {
      scale_ = scale;
      changes_.scale = scale;
    }
  }
  return pointer;
}

std::optional<Pixel> Display::OnPlacementChange() {
  if (!IsOpen() || !placementWatch_.TakeChange()) return std::nullopt;
  // SDL has taken in the new size already, though its own event for it may
  // still be waiting, or never come.
  FitPicture();
  return PointerAfterChange();
}

std::optional<Pixel> Display::PointerAfterChange() {
  if (pointerPixel_) {
    // Relative to the window as it is now: after the last change, the
    // pointer is on its pixel however the window got there.
    const Pixel at = AreaPixel(picture_, pointerPixel_->x, pointerPixel_->y);
    SDL_WarpMouseInWindow(window_, static_cast<int>(at.x / pointScale_), static_cast<int>(at.y / pointScale_));
    pointerPutBack_ = true;
    return pointerPixel_;
  }
  // The X server sends no motion when the window moves under a pointer
  // that stays still: the pixel under it changed all the same.
  const auto at = PointerInWindow(window_);
  if (!at) return std::nullopt;
  return PicturePoint(at->x, at->y);
}

Pixel Display::PicturePoint(int x, int y) const {
  // Till the pointer is moved after a switch, positions on the way belong
  // to the old size.
  if (pointerPixel_ && !pointerPutBack_) return *pointerPixel_;
  return PicturePixel(picture_, static_cast<int>(std::lround(x * pointScale_)),
                      static_cast<int>(std::lround(y * pointScale_)));
}

void Display::ToggleFullScreen() {
  if (!IsOpen()) return;
  const WmState state = ReadWmState(window_);
  // The pixel to stay on is read before SDL is asked anything: at every
  // switch SDL moves the pointer back to where it last heard of it, which
  // is wrong once the window has moved under a still pointer.
  pointerPixel_.reset();
  if (const auto at = PointerInWindow(window_)) {
    FitPicture();
    const Pixel p = PicturePoint(at->x, at->y);
    pointerPixel_ = Pixel{std::clamp(p.x, 0, kW - 1), std::clamp(p.y, 0, kH - 1)};
    pointerPixelUntil_ = SDL_GetTicks64() + kKeepPointerMs;
    pointerPutBack_ = false;
  }
  // Where the window manager made the change, SDL still believes the old
  // state and would ask for nothing: it is told the true one first.
  const bool sdlFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (sdlFull != state.fullscreen)
    SDL_SetWindowFullscreen(window_, state.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (state.fullscreen) {
    SDL_SetWindowFullscreen(window_, 0);
    // SDL leaves full screen to a plain window; a window that was
    // maximised before is maximised again.
    if (maximisedBefore_) SDL_MaximizeWindow(window_);
  } else {
    maximisedBefore_ = state.maximised;
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  fullscreen_ = !state.fullscreen;
  changes_.fullscreen = fullscreen_;
  invalid_ = true;
}

void Display::Note(const std::string& note) {
  if (!IsOpen()) return;
  SDL_SetWindowTitle(window_, (std::string(kTitle) + " - " + note).c_str());
  noteUntil_ = SDL_GetTicks64() + kNoteMs;
}

void Display::Tick() {
  if (!IsOpen() || (noteUntil_ == 0 && !pointerPixel_)) return;
  const std::uint64_t now = SDL_GetTicks64();
  if (noteUntil_ != 0 && now >= noteUntil_) {
    SDL_SetWindowTitle(window_, kTitle);
    noteUntil_ = 0;
  }
  if (pointerPixel_ && now >= pointerPixelUntil_) pointerPixel_.reset();
}

std::optional<double> Display::SecondsUntilTick() const {
  if (!IsOpen() || (noteUntil_ == 0 && !pointerPixel_)) return std::nullopt;
  const std::uint64_t until = noteUntil_ == 0 ? pointerPixelUntil_
                              : pointerPixel_ ? std::min(noteUntil_, pointerPixelUntil_)
                                              : noteUntil_;
  const std::uint64_t now = SDL_GetTicks64();
  return until > now ? static_cast<double>(until - now) / 1000 : 0.0;
}

std::optional<WindowSettings> Display::TakeChanges() {
  if (changes_ == WindowSettings{}) return std::nullopt;
  return std::exchange(changes_, {});
}

bool Display::Changed() const { return invalid_ || converted_ != kit::DisplayGeneration(); }

bool Display::Stale() const { return IsOpen() && Changed(); }

void Display::Convert() {
  void* raw = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &raw, &pitch) != 0) return;
  kit::ConvertFrame(kit::ScreenPixels(), kW, kH, kit::ColourTable(), static_cast<std::uint32_t*>(raw),
                    static_cast<std::size_t>(pitch) / sizeof(std::uint32_t));
  SDL_UnlockTexture(texture_);
  converted_ = kit::DisplayGeneration();
}

void Display::Present() {
  if (!IsOpen()) return;
  if (Changed()) Convert();
  invalid_ = false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect to{picture_.x, picture_.y, picture_.w, picture_.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
  SDL_RenderPresent(renderer_);
  // Some displays grant vsync and then present at once. Two presents in a
  // row well under a frame apart, a few times over, mean no real retrace.
  const std::uint64_t now = SDL_GetPerformanceCounter();
  if (vsync_ && lastPresent_ != 0) {
    const double apart = static_cast<double>(now - lastPresent_) / static_cast<double>(SDL_GetPerformanceFrequency());
    quickPresents_ = apart < 0.008 ? quickPresents_ + 1 : 0;
    if (quickPresents_ >= 4) vsync_ = false;
  }
  lastPresent_ = now;
}

}  // namespace hosts::sdl
