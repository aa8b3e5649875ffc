#include "shell/shared_images.h"

#include <cstdio>

#include "data/game_folder.h"
#include "shell/process_end.h"
#include "shell/window.h"

namespace {

template <class T>
void LoadList(std::vector<std::unique_ptr<T>>& list, bool& loaded, int count, const char* pattern) {
  if (loaded) return;
  for (int i = 0; i < count; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, i);
    auto sprite = std::make_unique<T>();
    const bool read = sprite->Load(GameFile(path));
    list.push_back(std::move(sprite));
    if (!read) {
      ShowErrorMessage("Error: file %s %s!", path, PictureFault(GameFile(path)));
      EndProcess(255);
    }
  }
  loaded = true;
}

template <class T>
const T* Entry(const std::vector<std::unique_ptr<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void SharedImages::LoadBackgrounds() { LoadList(backgrounds, backgroundsLoaded_, BackgroundCount, "clp/bg%d.clp"); }

void SharedImages::LoadButtons() { LoadList(buttons, buttonsLoaded_, ButtonCount, "clp/but%d.clp"); }

void SharedImages::Free() {
  buttons.clear();
  backgrounds.clear();
  buttonsLoaded_ = backgroundsLoaded_ = false;
}

const Sprite* SharedImages::ButtonImage(int index) const { return Entry(buttons, index); }

const Sprite* SharedImages::BackgroundImage(int index) const { return Entry(backgrounds, index); }

std::unique_ptr<Button> SharedImages::ButtonCopy(int index) const {
  auto button = std::make_unique<Button>();
  button->CopyFrom(ButtonImage(index));
  return button;
}

std::unique_ptr<Sprite> SharedImages::BackgroundCopy(int index) const {
  auto sprite = std::make_unique<Sprite>();
  sprite->CopyFrom(BackgroundImage(index));
  return sprite;
}
