#pragma once

#include "flow/screens.h"

// "DO YOU REALLY WANT TO QUIT?" with YES and NO, and the keys Y and N.
Screen ConfirmQuit();
