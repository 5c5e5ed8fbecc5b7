#include "hosts/sdl/display.h"

#include <algorithm>

#include "platform/frame.h"
#include "platform/host_input.h"

namespace korvel {

namespace {

constexpr char kTitle[] = "Korvel Flightsim";

// The largest whole scale that leaves a margin of the desktop free.
int WindowScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  const int byWidth = usable.w * 9 / 10 / kit::kScreenWidth;
  const int byHeight = usable.h * 9 / 10 / kit::kScreenHeight;
  return std::max(1, std::min(byWidth, byHeight));
}

}  // namespace

bool Display::Open(std::string& why) {
  if (IsOpen()) return true;
  // Sharp pixels: every scaling is nearest-neighbour.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  const int scale = WindowScale();
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kit::kScreenWidth * scale,
                             kit::kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    why = SDL_GetError();
    return false;
  }
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr) {
    SDL_RenderSetLogicalSize(renderer_, kit::kScreenWidth, kit::kScreenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kit::kScreenWidth,
                                 kit::kScreenHeight);
  }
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
  // The kit draws its own pointer into the picture.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();
  return true;
}

void Display::Close() {
  // Text input is tied to the window: end it before the window goes.
  if (window_ != nullptr) SDL_StopTextInput();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

bool Display::Changed() const { return invalid_ || converted_ != kit::DisplayGeneration(); }

bool Display::Stale() const { return IsOpen() && Changed(); }

void Display::Convert() {
  void* raw = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &raw, &pitch) != 0) return;
  kit::ConvertFrame(kit::ScreenPixels(), kit::kScreenWidth, kit::kScreenHeight, kit::ColourTable(),
                    static_cast<std::uint32_t*>(raw), static_cast<std::size_t>(pitch) / sizeof(std::uint32_t));
  SDL_UnlockTexture(texture_);
  converted_ = kit::DisplayGeneration();
}

void Display::Present() {
  if (!IsOpen()) return;
  if (Changed()) Convert();
  invalid_ = false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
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

void Display::ToggleFullScreen() {
  if (!IsOpen()) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  invalid_ = true;
}

}  // namespace korvel
