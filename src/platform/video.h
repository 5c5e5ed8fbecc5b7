// Video modes and the view (the clipping rectangle).
#pragma once

namespace kit {

int GetVideoMode();
int SetTextMode();
void SetVideoMode(int mode);
int SetGraphicsMode640();
int GetMaxX();
int GetMaxY();
int SetView(int x1, int y1, int x2, int y2);

}  // namespace kit
