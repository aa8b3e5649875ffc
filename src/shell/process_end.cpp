#include "shell/process_end.h"

#include <cstdio>
#include <cstdlib>

namespace {
std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void EndProcess(int code) {
  if (Handler()) Handler()(code);
  // Fatal ends come from deep inside start-up; running the static destructors from
  // there would tear down the window and screens under the code still on the stack.
  std::fflush(nullptr);
  std::_Exit(code);
}

void SetProcessEndHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }
