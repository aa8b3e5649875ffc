#include "menus/shared_images.h"

#include <cstdio>

#include "shell/process_end.h"
#include "shell/window.h"

std::vector<std::unique_ptr<OClipButton>> ButtonImages;
std::vector<std::unique_ptr<OClip>> BackgroundImages;

namespace {

bool buttonsLoaded = false;
bool backgroundsLoaded = false;

template <class Clip>
void LoadList(std::vector<std::unique_ptr<Clip>>& list, bool& loaded, int count, const char* pattern) {
  if (loaded) return;
  for (int i = 0; i < count; ++i) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, i);
    auto clip = std::make_unique<Clip>();
    const bool read = clip->Load(path);
    list.push_back(std::move(clip));
    if (!read) {
      ShowErrorMessage("Error: file %s not found!", path);
      EndProcess(255);
    }
  }
  loaded = true;
}

template <class Clip>
void FreeList(std::vector<std::unique_ptr<Clip>>& list, bool& loaded) {
  if (!loaded) return;
  list.clear();
  loaded = false;
}

template <class Clip>
const OClip* Entry(const std::vector<std::unique_ptr<Clip>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void LoadBackgroundImages() { LoadList(BackgroundImages, backgroundsLoaded, kBackgroundImageCount, "clp/bg%d.clp"); }

void LoadButtonImages() { LoadList(ButtonImages, buttonsLoaded, kButtonImageCount, "clp/but%d.clp"); }

void FreeButtonImages() { FreeList(ButtonImages, buttonsLoaded); }

void FreeBackgroundImages() { FreeList(BackgroundImages, backgroundsLoaded); }

const OClip* ButtonImage(int index) { return Entry(ButtonImages, index); }

const OClip* BackgroundImage(int index) { return Entry(BackgroundImages, index); }

std::unique_ptr<OClipButton> ButtonCopy(int index) {
  auto button = std::make_unique<OClipButton>();
  button->CopyFrom(ButtonImage(index));
  return button;
}

std::unique_ptr<OClip> BackgroundCopy(int index) {
  auto clip = std::make_unique<OClip>();
  clip->CopyFrom(BackgroundImage(index));
  return clip;
}
