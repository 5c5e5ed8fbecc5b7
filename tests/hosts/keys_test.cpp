// The real machine's key translation: terminal byte sequences and window
// keys into the PC's keystrokes.
#include <gtest/gtest.h>
#include <iconv.h>

#include "hosts/common/cp437.h"
#include "hosts/sdl/input.h"
#include "hosts/terminal/key_decoder.h"

namespace {

using kit::PcKey;

std::vector<std::pair<int, int>> Pairs(const std::vector<PcKey>& keys) {
  std::vector<std::pair<int, int>> out;
  for (const PcKey& k : keys) out.emplace_back(k.ascii, k.scan);
  return out;
}

using Keys = std::vector<std::pair<int, int>>;

// The keys the bytes make when they arrive in one read and nothing follows.
Keys Typed(std::string_view bytes) {
  hosts::terminal::TerminalKeyDecoder d;
  Keys keys = Pairs(d.Decode(bytes, 0));
  const Keys late = Pairs(d.Decode({}, 1));
  keys.insert(keys.end(), late.begin(), late.end());
  return keys;
}

TEST(TerminalKeys, SequencesBecomePcKeys) {
  const std::pair<const char*, Keys> cases[] = {
      {"q", {{'q', 0}}},
      {"Yn", {{'Y', 0}, {'n', 0}}},
      {"\n", {{13, 0x1C}}},
      {"\r", {{13, 0x1C}}},
      {"\x7f", {{8, 0x0E}}},
      {"\t", {{9, 0x0F}}},
      {"\x1b", {{27, 0x01}}},
      {"\x1b\x1b[A", {{27, 0x01}, {0, 0x48}}},
      {"\x1b[A\x1b[B\x1b[D\x1b[C", {{0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}}},
      {"\x1bOA\x1bOH\x1bOF", {{0, 0x48}, {0, 0x47}, {0, 0x4F}}},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~", {{0, 0x47}, {0, 0x4F}, {0, 0x47}, {0, 0x4F}}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {{0, 0x52}, {0, 0x53}, {0, 0x49}, {0, 0x51}}},
      {"\x1bOP\x1bOS\x1b[15~\x1b[21~", {{0, 0x3B}, {0, 0x3E}, {0, 0x3F}, {0, 0x44}}},
      {"\x1b[23~\x1b[24~", {{0, 0x85}, {0, 0x86}}},
      {"\x1b[[A\x1b[[E", {{0, 0x3B}, {0, 0x3F}}},
      {"\x1b[1;5A", {{0, 0x48}}},  // modifiers are ignored
      // Sequences of keys the PC lacks, and terminal reports, go whole.
      {"\x1b[99~x\x1b[Zy", {{'x', 0}, {'y', 0}}},
      {"\x1b[?1;2c\x1b[200~z\x1b[201~", {{'z', 0}}},
      {"\x1bq\x1bOZ!", {{'!', 0}}},          // Alt+q; an unknown SS3 key
      {"\x1b[12\x01q", {{1, 0}, {'q', 0}}},  // broken off by another byte
      // UTF-8: the characters of code page 437 as their codes, no others.
      {"\xc3\xa9\xc3\xbc\xc3\xb1\xc2\xa3", {{0x82, 0}, {0x81, 0}, {0xA4, 0}, {0x9C, 0}}},
      {"\xe2\x96\x88\xce\xb1", {{0xDB, 0}, {0xE0, 0}}},                      // a full block, alpha
      {"\xe2\x82\xac!\xe6\x97\xa5\xf0\x9f\x98\x80?", {{'!', 0}, {'?', 0}}},  // euro sign, a CJK ideograph, an emoji
      {"\xff\x80\xc0\xa9\xc3q", {{'q', 0}}},                                 // no UTF-8: stray, overlong, broken off
  };
  for (const auto& [bytes, keys] : cases)
    EXPECT_EQ(Typed(bytes), keys) << "bytes: " << testing::PrintToString(std::string(bytes));
}

// A terminal may hand a key's bytes over in pieces: cut anywhere, they still
// make the one key and never letters.
TEST(TerminalKeys, AKeyCutAnywhereOverTwoReadsIsOneKey) {
  for (const std::string whole :
       {"\x1b[24~", "\x1b[1;5A", "\x1bOP", "\x1b[[B", "\xc3\xa9", "\xe2\x96\x88", "\x1b\x1b[B"}) {
    const Keys want = Typed(whole);
    for (std::size_t cut = 1; cut < whole.size(); ++cut) {
      hosts::terminal::TerminalKeyDecoder d;
      Keys got = Pairs(d.Decode(whole.substr(0, cut), 0));
      const Keys rest = Pairs(d.Decode(whole.substr(cut), 0.05));
      got.insert(got.end(), rest.begin(), rest.end());
      EXPECT_EQ(got, want) << testing::PrintToString(whole) << " cut after " << cut;
    }
  }
}

TEST(TerminalKeys, EscAloneArrivesAfterItsTimeOut) {
  hosts::terminal::TerminalKeyDecoder d;
  EXPECT_FALSE(d.EscDue());
  EXPECT_TRUE(d.Decode("\x1b", 5).empty());
  ASSERT_TRUE(d.EscDue());
  EXPECT_DOUBLE_EQ(*d.EscDue(), 5 + hosts::terminal::TerminalKeyDecoder::kEscSeconds);
  EXPECT_TRUE(d.Decode({}, 5.05).empty());
  EXPECT_EQ(Pairs(d.Decode({}, 5.15)), (Keys{{27, 0x01}}));
  EXPECT_FALSE(d.EscDue());
  // Typed after the time-out, the same bytes are the keys they are.
  EXPECT_EQ(Pairs(d.Decode("[A", 6)), (Keys{{'[', 0}, {'A', 0}}));
  // A sequence that stops halfway is dropped, without an Esc.
  EXPECT_TRUE(d.Decode("\x1b[2", 7).empty());
  EXPECT_TRUE(d.Decode({}, 7.2).empty());
  EXPECT_EQ(Pairs(d.Decode("x", 7.3)), (Keys{{'x', 0}}));
}

// Code page 437's upper half, as the C library's own conversion has it,
// from the window's text input and from the terminal, and back to the
// characters the web page shows.
TEST(Cp437, EveryUpperCodeComesFromItsCharacter) {
  iconv_t cd = iconv_open("UTF-8", "CP437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1)) << "no CP437 conversion in this C library";
  for (int code = 0x80; code <= 0xFF; ++code) {
    char in = static_cast<char>(code), out[8] = {};
    char* inp = &in;
    char* outp = out;
    std::size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<std::size_t>(-1)) << code;
    const std::string utf8(out, static_cast<std::size_t>(outp - out));
    EXPECT_EQ(hosts::common::Cp437Text(utf8), std::vector<std::uint8_t>{static_cast<std::uint8_t>(code)}) << code;
    EXPECT_EQ(Typed(utf8), (Keys{{code, 0}})) << code;
    std::optional<char32_t> shown;
    hosts::common::DecodeUtf8(utf8, shown);
    EXPECT_EQ(shown, hosts::common::Cp437Char(static_cast<std::uint8_t>(code))) << code;
  }
  iconv_close(cd);
  // Printable ASCII is itself; what the PC cannot show is dropped.
  EXPECT_EQ(hosts::common::Cp437Text("Q y\xe2\x82\xac\t~\x7f"), (std::vector<std::uint8_t>{'Q', ' ', 'y', '~'}));
  // An overlong form is no character, though it spells é's code point.
  EXPECT_EQ(hosts::common::Cp437Text("\xe0\x83\xa9"), std::vector<std::uint8_t>{});
}

TEST(WindowKeys, KeysWithoutCharactersGiveTheirPcCodes) {
  const std::pair<SDL_Keycode, std::pair<int, int>> cases[] = {
      {SDLK_RETURN, {13, 0x1C}},  {SDLK_KP_ENTER, {13, 0x1C}}, {SDLK_ESCAPE, {27, 0x01}}, {SDLK_BACKSPACE, {8, 0x0E}},
      {SDLK_TAB, {9, 0x0F}},      {SDLK_F1, {0, 0x3B}},        {SDLK_F10, {0, 0x44}},     {SDLK_F11, {0, 0x85}},
      {SDLK_F12, {0, 0x86}},      {SDLK_UP, {0, 0x48}},        {SDLK_DOWN, {0, 0x50}},    {SDLK_LEFT, {0, 0x4B}},
      {SDLK_RIGHT, {0, 0x4D}},    {SDLK_HOME, {0, 0x47}},      {SDLK_END, {0, 0x4F}},     {SDLK_PAGEUP, {0, 0x49}},
      {SDLK_PAGEDOWN, {0, 0x51}}, {SDLK_INSERT, {0, 0x52}},    {SDLK_DELETE, {0, 0x53}},
  };
  for (const auto& [sdl, pc] : cases) {
    const auto key = hosts::sdl::PcKeyFor(sdl);
    ASSERT_TRUE(key.has_value()) << SDL_GetKeyName(sdl);
    EXPECT_EQ(Pairs({*key}).front(), pc) << SDL_GetKeyName(sdl);
  }
  // Typed characters come from text input, in the keyboard's layout.
  for (SDL_Keycode typed : {SDLK_q, SDLK_y, SDLK_SPACE, SDLK_1}) EXPECT_FALSE(hosts::sdl::PcKeyFor(typed)) << typed;
}

TEST(WindowMouse, ButtonsAreTheDriversBits) {
  EXPECT_EQ(hosts::sdl::DriverButtonBit(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(hosts::sdl::DriverButtonBit(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(hosts::sdl::DriverButtonBit(SDL_BUTTON_MIDDLE), 4);
  EXPECT_EQ(hosts::sdl::DriverButtonBit(SDL_BUTTON_X1), 0);
}

}  // namespace
