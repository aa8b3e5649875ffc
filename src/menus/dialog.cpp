#include "menus/dialog.h"

#include <algorithm>

#include "data/assets.h"
#include "shell/window.h"
#include "sound/sound.h"

namespace {
constexpr int SheetZ = 6;
constexpr int ButtonLift = 45;
// The sheet's torn sides reach this far in from its edges, their fibres and shadow included.
constexpr int TornSide = 18;
}  // namespace

int Dialog::ButtonLine() const { return Height() - ButtonLift; }

int Dialog::ButtonGap(int buttonsWidth, int count) const {
  const int usual = FramedScreen::ButtonGap(buttonsWidth, count);
  if (count < 2) return usual;
  return std::clamp((Width() - 2 * TornSide - buttonsWidth) / (count - 1), 0, usual);
}

Dialog::Dialog(Window& owner, int left, int top, int width, int height, std::unique_ptr<Sprite> title,
               std::unique_ptr<Control> accept, std::unique_ptr<Control> cancel)
    : FramedScreen(owner, left, top, width, height, std::move(title), std::move(accept), std::move(cancel)) {
  // The backdrop under the bottom edge serves the whole screen; the others go.
  for (Sprite** backdrop : {&underRight_, &underLeft_, &underTop_, &underCorner_}) {
    RemoveSprite(*backdrop);
    *backdrop = nullptr;
  }
}

void Dialog::Build() {
  PlaceTitle();
  auto sheet = std::make_unique<Sprite>();
  sheet->CopyFrom(Owner().sharedImages.BackgroundImage(asset::Background::ConfirmationSheet));
  sheet->z = SheetZ;
  AddSprite(sheet);
  AddButtons();
}

void Dialog::Show() {
  Capture(underBottom_, Owner().CurrentScreen(), 0, 0, Width(), Height());
  Screen::Show();
  // A confirmation always sounds from its beginning.
  Owner().interfaceSound.Play(asset::Number(asset::InterfaceSound::OpenClose), true);
}
