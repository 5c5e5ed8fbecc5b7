// The real machine's key translation: terminal byte sequences and window
// keys into the PC's keystrokes.
#include <gtest/gtest.h>

#include "hosts/sdl/input.h"

namespace {

using korvel::PcKey;

// Turns keys into (ascii, scan) pairs so that whole sequences compare with EXPECT_EQ and print
// readably when they differ.
std::vector<std::pair<int, int>> Pairs(const std::vector<PcKey>& keys) {
  std::vector<std::pair<int, int>> out;
  for (const PcKey& k : keys) out.emplace_back(k.ascii, k.scan);
  return out;
}

// bytes is a C string, so a case cannot contain a zero byte; keys lists the expected keys in
// order.
struct TerminalCase {
  const char* bytes;
  std::vector<std::pair<int, int>> keys;
};

TEST(TerminalKeys, SequencesBecomePcKeys) {
  const TerminalCase cases[] = {
      {"q", {{'q', 0}}},
      {"Yn", {{'Y', 0}, {'n', 0}}},
      {"\n", {{13, 0x1C}}},
      {"\r", {{13, 0x1C}}},
      {"\x7f", {{8, 0x0E}}},
      {"\t", {{9, 0x0F}}},
      {"\x1b", {{27, 0x01}}},
      {"\x1bq", {{27, 0x01}, {'q', 0}}},
      {"\x1b[A\x1b[B\x1b[D\x1b[C", {{0, 0x48}, {0, 0x50}, {0, 0x4B}, {0, 0x4D}}},
      {"\x1bOA\x1bOH\x1bOF", {{0, 0x48}, {0, 0x47}, {0, 0x4F}}},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~", {{0, 0x47}, {0, 0x4F}, {0, 0x47}, {0, 0x4F}}},
      {"\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {{0, 0x52}, {0, 0x53}, {0, 0x49}, {0, 0x51}}},
      {"\x1bOP\x1bOS\x1b[15~\x1b[21~", {{0, 0x3B}, {0, 0x3E}, {0, 0x3F}, {0, 0x44}}},
      {"\x1b[23~\x1b[24~", {{0, 0x85}, {0, 0x86}}},
      {"\x1b[[A\x1b[[E", {{0, 0x3B}, {0, 0x3F}}},
      {"\x1b[1;5A", {{0, 0x48}}},         // modifiers are ignored
      {"\x1b[99~x\x1b[Zy", {{'x', 0}, {'y', 0}}},  // unknown sequences make no key
      {"\xc3\xa9!", {{'!', 0}}},           // no match in the PC's code page
  };
  for (const auto& c : cases) {
    // A fresh decoder for each case, so a sequence that one case leaves unfinished cannot run into
    // the next.
    korvel::TerminalKeyDecoder d;
    EXPECT_EQ(Pairs(d.Decode(c.bytes)), c.keys) << "bytes: " << testing::PrintToString(std::string(c.bytes));
  }
}

// The three reads together make \x1b[24~q. The first two give nothing while the sequence is held,
// and the last completes F12 (0, 0x86) and then passes q through.
TEST(TerminalKeys, ASequenceSplitOverReadsIsKeptUntilWhole) {
  korvel::TerminalKeyDecoder d;
  EXPECT_TRUE(d.Decode("\x1b[").empty());
  EXPECT_TRUE(d.Decode("2").empty());
  EXPECT_EQ(Pairs(d.Decode("4~q")), (std::vector<std::pair<int, int>>{{0, 0x86}, {'q', 0}}));
}

// PcKeyFor covers keys that type no character and returns an empty optional for those that do,
// since those arrive through text input instead.
TEST(WindowKeys, KeysWithoutCharactersGiveTheirPcCodes) {
  const std::pair<SDL_Keycode, std::pair<int, int>> cases[] = {
      {SDLK_RETURN, {13, 0x1C}}, {SDLK_KP_ENTER, {13, 0x1C}}, {SDLK_ESCAPE, {27, 0x01}},
      {SDLK_BACKSPACE, {8, 0x0E}}, {SDLK_TAB, {9, 0x0F}},     {SDLK_F1, {0, 0x3B}},
      {SDLK_F10, {0, 0x44}},     {SDLK_F11, {0, 0x85}},     {SDLK_F12, {0, 0x86}},
      {SDLK_UP, {0, 0x48}},      {SDLK_DOWN, {0, 0x50}},    {SDLK_LEFT, {0, 0x4B}},
      {SDLK_RIGHT, {0, 0x4D}},   {SDLK_HOME, {0, 0x47}},    {SDLK_END, {0, 0x4F}},
      {SDLK_PAGEUP, {0, 0x49}},  {SDLK_PAGEDOWN, {0, 0x51}}, {SDLK_INSERT, {0, 0x52}},
      {SDLK_DELETE, {0, 0x53}},
  };
  for (const auto& [sdl, pc] : cases) {
    const auto key = korvel::PcKeyFor(sdl);
    // ASSERT ends the test at the first unmapped key, because *key below would otherwise read an
    // empty optional.
    ASSERT_TRUE(key.has_value()) << SDL_GetKeyName(sdl);
    EXPECT_EQ(Pairs({*key}).front(), pc) << SDL_GetKeyName(sdl);
  }
  // Typed characters come from text input, in the keyboard's layout.
  for (SDL_Keycode typed : {SDLK_q, SDLK_y, SDLK_SPACE, SDLK_1}) EXPECT_FALSE(korvel::PcKeyFor(typed)) << typed;
}

// Each SDL button becomes its bit in the driver's button mask; a button with no driver bit, such
// as X1, gives 0.
TEST(WindowMouse, ButtonsAreTheDriversBits) {
  EXPECT_EQ(korvel::DriverButtonBit(SDL_BUTTON_LEFT), 1);
  EXPECT_EQ(korvel::DriverButtonBit(SDL_BUTTON_RIGHT), 2);
  EXPECT_EQ(korvel::DriverButtonBit(SDL_BUTTON_MIDDLE), 4);
  EXPECT_EQ(korvel::DriverButtonBit(SDL_BUTTON_X1), 0);
}

}  // namespace
