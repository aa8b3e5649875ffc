#pragma once
#include <functional>

// Ends the process with an exit code. Start-up errors that the game cannot recover
// from end here; tests install a handler that throws instead, so that they can watch
// the ending without losing the test program.
[[noreturn]] void EndProcess(int code);

// An empty handler restores the real ending. A handler must not return.
void SetProcessEndHandler(std::function<void(int)> handler);
