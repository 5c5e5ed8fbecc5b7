// The screens of the program. Each screen procedure returns the one that
// comes next to the dispatch loop, so that moving between screens never
// grows the call stack.
#pragma once

enum class Screen {
  Intro,
  ShowMainMenu,
  DrawMainMenu,
  InfoBox,
  AboutBox,
  ConfirmQuit,
  StartFlight,
  Shutdown,
  End,
};
