#include "hosts/web/stand_ins.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace hosts::web {

namespace {

// What the codes show on the PC's screen: 0x01 to 0x1F, then 0x80 to 0xFF.
constexpr std::u16string_view kCp437Low = u"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr std::u16string_view kCp437High =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    u"└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

constexpr int kW = 640, kH = 480;

// One axis of PicturePixel, `at` counted from the picture's start. Scaled
// down, the first and last pixels of the picture are under the first and
// last of the area, so that the pointer reaches every edge.
int ToPicture(int at, int length, int size) {
  if (length >= size) return static_cast<int>(std::floor(static_cast<double>(at) * size / length));
  if (length < 2) return 0;
  return static_cast<int>(std::lround(static_cast<double>(at) * (size - 1) / (length - 1)));
}

}  // namespace

std::optional<std::uint8_t> Cp437For(char32_t c) {
  if (c < 0x80 || c > 0xFFFF) return std::nullopt;
  const auto at = kCp437High.find(static_cast<char16_t>(c));
  if (at == std::u16string_view::npos) return std::nullopt;
  return static_cast<std::uint8_t>(0x80 + at);
}

char32_t Cp437Char(std::uint8_t code) {
  if (code == 0) return U' ';
  if (code < 0x20) return kCp437Low[code - 1];
  if (code == 0x7F) return U'\u2302';
  if (code < 0x80) return code;
  return kCp437High[code - 0x80];
}

Rect PictureIn(int w, int h) {
  int pw = 0, ph = 0;
  if (const int scale = std::min(w / kW, h / kH); scale >= 1) {
    pw = kW * scale;
    ph = kH * scale;
  } else {
    const double f = std::min(static_cast<double>(w) / kW, static_cast<double>(h) / kH);
    pw = std::clamp(static_cast<int>(std::lround(kW * f)), 1, std::max(1, w));
    ph = std::clamp(static_cast<int>(std::lround(kH * f)), 1, std::max(1, h));
  }
  return {(w - pw) / 2, (h - ph) / 2, pw, ph};
}

Point PicturePixel(const Rect& picture, int x, int y) {
  return {ToPicture(x - picture.x, picture.w, kW), ToPicture(y - picture.y, picture.h, kH)};
}

PollPacer::Pause PollPacer::Before(double now, kit::PollKind kind) {
  pollsSinceClock_ = kind == kit::PollKind::Clock ? 0 : std::min(pollsSinceClock_ + 1, kPollsWithoutClock);
  if (idle_ < kIdlePollsBeforeRest || idle_ % kPollsPerRest != 0 || now - idleSince_ < kIdleSecondsBeforeRest)
    return Pause::None;
  if (pollsSinceClock_ >= kPollsWithoutClock && now - stirred_ >= kStillSeconds) return Pause::UntilInput;
  return Pause::Rest;
}

void PollPacer::After(double now, bool news) {
  if (news) {
    idle_ = 0;
    stirred_ = now;
    return;
  }
  if (idle_ == 0) idleSince_ = now;
  ++idle_;
}

void PollPacer::Retraced() { pollsSinceClock_ = 0; }

}  // namespace hosts::web
