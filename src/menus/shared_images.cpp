/*
 * Loads the shared button and background pictures into two global lists, frees them, and hands out
 * entries or fresh copies by index. A flag per list makes a repeated load do nothing until the
 * matching free resets it. A lookup outside a list's range, including one made before loading,
 * yields null.
 */
#include "menus/shared_images.h"

#include <string>

#include "data/game_folder.h"
#include "shell/process_end.h"
#include "shell/window.h"

std::vector<std::unique_ptr<Button>> ButtonImages;
std::vector<std::unique_ptr<Sprite>> BackgroundImages;

namespace {

bool buttonsLoaded = false;
bool backgroundsLoaded = false;

// clp/<stem>0.clp to clp/<stem><count - 1>.clp.
template <class T>
void LoadList(std::vector<std::unique_ptr<T>>& list, bool& loaded, int count, const char* stem) {
  if (loaded) return;
  for (int i = 0; i < count; ++i) {
    // The stem "bg" with i 3 gives clp/bg3.clp.
    const std::string path = "clp/" + (stem + std::to_string(i)) + ".clp";
    auto sprite = std::make_unique<T>();
    const bool read = sprite->Load(GameFile(path));
    // The sprite is stored even when reading failed, so the list index keeps matching the file
    // number up to the point where the process ends just below.
    list.push_back(std::move(sprite));
    if (!read) {
      ShowErrorMessage("Error: file %s %s!", path.c_str(), PictureFault(GameFile(path)));
      EndProcess(255);
    }
  }
  loaded = true;
}

template <class T>
void FreeList(std::vector<std::unique_ptr<T>>& list, bool& loaded) {
  if (!loaded) return;
  list.clear();
  loaded = false;
}

template <class T>
const T* Entry(const std::vector<std::unique_ptr<T>>& list, int index) {
  // An index of -1, or one equal to the size, returns null instead of touching the vector.
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void LoadBackgroundImages() { LoadList(BackgroundImages, backgroundsLoaded, kBackgroundImageCount, "bg"); }

void LoadButtonImages() { LoadList(ButtonImages, buttonsLoaded, kButtonImageCount, "but"); }

void FreeButtonImages() { FreeList(ButtonImages, buttonsLoaded); }

void FreeBackgroundImages() { FreeList(BackgroundImages, backgroundsLoaded); }

const Sprite* ButtonImage(int index) { return Entry(ButtonImages, index); }

const Sprite* BackgroundImage(int index) { return Entry(BackgroundImages, index); }

std::unique_ptr<Button> ButtonCopy(int index) {
  auto button = std::make_unique<Button>();
  button->CopyFrom(ButtonImage(index));
  return button;
}

std::unique_ptr<Sprite> BackgroundCopy(int index) {
  auto sprite = std::make_unique<Sprite>();
  sprite->CopyFrom(BackgroundImage(index));
  return sprite;
}
