#include "shell/process_end.h"

#include <cstdlib>

namespace {
std::function<void(int)>& Handler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

void EndProcess(int code) {
  if (Handler()) Handler()(code);
  std::exit(code);
}

void SetProcessEndHandler(std::function<void(int)> handler) { Handler() = std::move(handler); }
