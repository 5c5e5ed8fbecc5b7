// What the kit finds out about the machine.
#pragma once

namespace kit {

int DetectProcessor();
int DetectSvgaChip();
int DetectVideoMemory();
int DetectMouse();
void GetMouseInfo(int& major, int& minor, int& type, int& irq);

}  // namespace kit
