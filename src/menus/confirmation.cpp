#include "menus/confirmation.h"

#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "shell/window.h"

namespace {
using asset::Background;
constexpr int QuestionY = 45;
constexpr int ButtonZ = -4;
}  // namespace

Confirmation::Confirmation(Window& owner, int left, int top, int width, int height, asset::Background titlePicture,
                           asset::Button acceptPicture, asset::Button cancelPicture)
    : Dialog(owner, left, top, width, height, owner.sharedImages.BackgroundCopy(titlePicture),
             owner.sharedImages.ButtonCopy(acceptPicture), owner.sharedImages.ButtonCopy(cancelPicture)) {}

void Confirmation::PlaceAnswerButtons(std::initializer_list<Control*> buttons) {
  LineUpButtons(buttons);
  for (Control* button : buttons) {
    if (button) button->z = ButtonZ;
  }
}

void Confirmation::PlaceQuestion() {
  if (Title()) Title()->y = QuestionY;
}

ClearTopTenConfirmation::ClearTopTenConfirmation(Window& owner, int left, int top, int width, int height)
    : Confirmation(owner, left, top, width, height, Background::ClearQuestion, asset::Button::Yes,
                   asset::Button::No) {}

void ClearTopTenConfirmation::Build() {
  PlaceAnswerButtons({AcceptButton(), CancelButton()});
  Dialog::Build();
  PlaceQuestion();
  SortSprites();
}

RestartConfirmation::RestartConfirmation(Window& owner, int left, int top, int width, int height)
    : Confirmation(owner, left, top, width, height, Background::NewGameQuestion, asset::Button::Yes,
                   asset::Button::No) {}

void RestartConfirmation::Build() {
  Dialog::Build();
  PlaceAnswerButtons({AcceptButton(), CancelButton()});
  PlaceQuestion();
}

ExitConfirmation::ExitConfirmation(Window& owner, int left, int top, int width, int height)
    : Confirmation(owner, left, top, width, height, Background::KeepQuestion, asset::Button::Yes,
                   asset::Button::Cancel) {
  middle_ = Hold(Owner().sharedImages.ButtonCopy(asset::Button::No));
}

void ExitConfirmation::Build() {
  Dialog::Build();
  PlaceAnswerButtons({AcceptButton(), middle_, CancelButton()});
  Put(middle_);
  PlaceQuestion();
}

void ExitConfirmation::OnButtonClick(Control* control) {
  if (control && control == middle_) Close(LeaveWithoutKeeping);
  else Confirmation::OnButtonClick(control);
}
