// The web host's keys: what a browser's key event is to the program, and
// which keys the page keeps from the browser.
#include <gtest/gtest.h>

#include <string>

#include "hosts/web/keys.h"

namespace {

using hosts::web::ForKey;
using Kind = hosts::web::PageKey::Kind;

struct Case {
  const char* key;
  bool ctrl, alt, meta;
  Kind kind;
  int ascii, scan;
  bool taken;
};

TEST(PageKeys, BrowserKeysBecomeThePcsKeystrokes) {
  // clang-format off
  const Case cases[] = {
      // key            ctrl   alt    meta   kind              ascii scan  taken
      {"q",             false, false, false, Kind::Program,    'q',  0,    true},
      {"Y",             false, false, false, Kind::Program,    'Y',  0,    true},
      {" ",             false, false, false, Kind::Program,    ' ',  0,    true},
      {"Enter",         false, false, false, Kind::Program,    13,   0x1C, true},
      {"Escape",        false, false, false, Kind::Program,    27,   0x01, true},
      {"Backspace",     false, false, false, Kind::Program,    8,    0x0E, true},
      {"Tab",           false, false, false, Kind::Program,    9,    0x0F, true},
      {"ArrowUp",       false, false, false, Kind::Program,    0,    0x48, true},
      {"PageDown",      false, false, false, Kind::Program,    0,    0x51, true},
      {"Delete",        false, false, false, Kind::Program,    0,    0x53, true},
      // Typed characters as code page 437 has them; AltGr may come as Ctrl+Alt.
      {"\xC3\xA9",      false, false, false, Kind::Program,    0x82, 0,    true},   // é
      {"\xC3\x9C",      false, false, false, Kind::Program,    0x9A, 0,    true},   // Ü
      {"\xC2\xA3",      false, false, false, Kind::Program,    0x9C, 0,    true},   // £
      {"@",             true,  true,  false, Kind::Program,    '@',  0,    true},
      {"\xE2\x82\xAC",  true,  true,  false, Kind::None,       0,    0,    false},  // € is not in code page 437
      // Function keys reach the program, and the browser keeps them too.
      {"F1",            false, false, false, Kind::Program,    0,    0x3B, false},
      {"F5",            false, false, false, Kind::Program,    0,    0x3F, false},
      {"F10",           false, false, false, Kind::Program,    0,    0x44, false},
      {"F12",           false, false, false, Kind::Program,    0,    0x86, false},
      {"F13",           false, false, false, Kind::None,       0,    0,    false},
      // The browser's shortcuts and keys that type nothing stay the browser's.
      {"r",             true,  false, false, Kind::None,       0,    0,    false},
      {"ArrowLeft",     false, true,  false, Kind::None,       0,    0,    false},
      {"c",             false, false, true,  Kind::None,       0,    0,    false},
      {"Shift",         false, false, false, Kind::None,       0,    0,    false},
      {"Dead",          false, false, false, Kind::None,       0,    0,    false},
      {"Process",       false, false, false, Kind::None,       0,    0,    false},
      {"\xC3",          false, false, false, Kind::None,       0,    0,    false},  // a broken character
      // Alt+Enter is the page's own: full screen.
      {"Enter",         false, true,  false, Kind::FullScreen, 0,    0,    true},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.ctrl ? " +ctrl" : "") + (c.alt ? " +alt" : "") + (c.meta ? " +meta" : ""));
    const auto got = ForKey(c.key, c.ctrl, c.alt, c.meta);
    EXPECT_EQ(got.kind, c.kind);
    EXPECT_EQ(got.taken, c.taken);
    if (c.kind == Kind::Program) {
      EXPECT_EQ(got.key.ascii, c.ascii);
      EXPECT_EQ(got.key.scan, c.scan);
    }
  }
}

}  // namespace
