/*
 * Loads the shared button and background pictures from the game folder, each list once and in the
 * order of its asset table. It then hands out either the loaded entries or new sprites copied from
 * them. Free empties both lists and clears their flags so that they can load again.
 */
#include "shell/shared_images.h"

#include <span>
#include <string>

#include "data/assets.h"
#include "data/game_folder.h"
#include "shell/start_failure.h"

namespace {

// Each file's sprite is appended before its result is checked, so the entry for a failed file is
// already in the list when StartFailure is thrown. The flag is set only after every file has read,
// so a failed list does not count as loaded.
template <class T>
void LoadList(std::vector<std::unique_ptr<T>>& list, bool& loaded, const GameFolder& folder,
              std::span<const asset::PictureFile> files) {
  if (loaded) return;
  for (const asset::PictureFile& file : files) {
    const std::string path(file.path);
    auto sprite = std::make_unique<T>();
    const bool read = sprite->Load(folder.File(path));
    list.push_back(std::move(sprite));
    if (!read) {
      throw StartFailure("Error: file " + path + " " + PictureFault(folder.File(path)) + "!");
    }
  }
  loaded = true;
}

// The name's enum value is the index, so a value at or past the list's size, as in an unloaded
// list, gives null.
template <class T, class Name>
const T* Entry(const std::vector<std::unique_ptr<T>>& list, Name name) {
  const auto index = static_cast<std::size_t>(name);
  return index < list.size() ? list[index].get() : nullptr;
}

}  // namespace

void SharedImages::LoadBackgrounds(const GameFolder& folder) {
  LoadList(backgrounds, backgroundsLoaded_, folder, std::span(asset::Backgrounds));
}

void SharedImages::LoadButtons(const GameFolder& folder) {
  LoadList(buttons, buttonsLoaded_, folder, std::span(asset::Buttons));
}

void SharedImages::Free() {
  buttons.clear();
  backgrounds.clear();
  buttonsLoaded_ = backgroundsLoaded_ = false;
}

const Sprite* SharedImages::ButtonImage(asset::Button name) const { return Entry(buttons, name); }

const Sprite* SharedImages::BackgroundImage(asset::Background name) const { return Entry(backgrounds, name); }

std::unique_ptr<Button> SharedImages::ButtonCopy(asset::Button name) const {
  auto button = std::make_unique<Button>();
  button->CopyFrom(ButtonImage(name));
  return button;
}

std::unique_ptr<Sprite> SharedImages::BackgroundCopy(asset::Background name) const {
  auto sprite = std::make_unique<Sprite>();
  sprite->CopyFrom(BackgroundImage(name));
  return sprite;
}
