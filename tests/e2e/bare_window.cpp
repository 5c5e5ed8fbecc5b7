// korvel-bare-window SCALE RRGGBB: the least an SDL2 program does to show a
// picture: a window of 640x480 times SCALE titled "bare window", the same
// window and renderer as korvel asks for, one colour presented. It then
// waits to be closed or ended. For scripts/measure-window.sh: the floor that
// korvel's start to its window is held against.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: korvel-bare-window SCALE RRGGBB\n");
    return 2;
  }
  const int scale = std::atoi(argv[1]);
  const long colour = std::strtol(argv[2], nullptr, 16);
  if (scale < 1 || SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // Made for OpenGL at once, as korvel makes its window: otherwise the
  // renderer destroys the first window and makes another.
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                                        480 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_OPENGL);
  SDL_Renderer* renderer = window != nullptr
                               ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                               : nullptr;
  if (renderer == nullptr) return 1;
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(colour >> 16), static_cast<Uint8>(colour >> 8),
                         static_cast<Uint8>(colour), 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  for (SDL_Event e; SDL_WaitEvent(&e) != 0 && e.type != SDL_QUIT;) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) {
      SDL_RenderClear(renderer);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
