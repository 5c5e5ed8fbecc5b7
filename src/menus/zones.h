// Screen targets. A pointer enters a zone only strictly inside it and leaves
// it only strictly outside one of its bounds: on a border line nothing changes.
#pragma once

#include <cctype>
#include <string>

struct Zone {
  int x1, x2, y1, y2;
};

inline bool Inside(const Zone& z, int x, int y) { return z.x1 < x && x < z.x2 && z.y1 < y && y < z.y2; }
inline bool HasLeft(const Zone& z, int x, int y) { return x < z.x1 || x > z.x2 || y < z.y1 || y > z.y2; }

// One key read without waiting, in upper case as the menus compare it.
std::string UpperKey();
// Polls until the left button alone is no longer held: the release position
// is then in MouseX and MouseY.
void WaitForRelease();
