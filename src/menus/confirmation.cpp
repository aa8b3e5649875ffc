#include "menus/confirmation.h"

#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "menus/shared_images.h"

namespace {
enum Picture : int { ExitQuestion = 27, RestartQuestion = 28, ClearQuestion = 29 };
enum ButtonPicture : int { CancelPicture = 4, YesPicture = 5, NoPicture = 6 };
constexpr int kQuestionY = 45;
constexpr int kButtonZ = -4;

void Place(Sprite* sprite, double x, double y) {
  if (!sprite) return;
  sprite->x = x;
  sprite->y = y;
  sprite->z = kButtonZ;
}
}  // namespace

Confirmation::Confirmation(Window& owner, int left, int top, int width, int height, int titlePicture,
                           int acceptPicture, int cancelPicture)
    : Dialog(owner, left, top, width, height, BackgroundCopy(titlePicture), ButtonCopy(acceptPicture),
             ButtonCopy(cancelPicture)) {}

void Confirmation::PlaceAnswerButtons(int inset, int lift) {
  Control* accept = AcceptButton();
  Control* cancel = CancelButton();
  Place(accept, inset, Height() - accept->height - lift);
  Place(cancel, Width() - cancel->width - inset, Height() - cancel->height - lift);
}

void Confirmation::PlaceQuestion() {
  if (Title()) Title()->y = kQuestionY;
}

ClearTopTenConfirmation::ClearTopTenConfirmation(Window& owner, int left, int top, int width, int height)
    : Confirmation(owner, left, top, width, height, ClearQuestion, YesPicture, NoPicture) {}

void ClearTopTenConfirmation::Build() {
  PlaceAnswerButtons(55, 50);
  Dialog::Build();
  PlaceQuestion();
  SortSprites();
}

RestartConfirmation::RestartConfirmation(Window& owner, int left, int top, int width, int height)
    : Confirmation(owner, left, top, width, height, RestartQuestion, YesPicture, NoPicture) {}

void RestartConfirmation::Build() {
  Dialog::Build();
  PlaceAnswerButtons(55, 40);
  PlaceQuestion();
}

void RestartConfirmation::OnAccept() {
  Close(0);
  GameScreen::NewGameNeeded = true;
}

void RestartConfirmation::OnCancel() {
  GameScreen::NewGameNeeded = false;
  Close(1);
}

ExitConfirmation::ExitConfirmation(Window& owner, int left, int top, int width, int height)
    : Confirmation(owner, left, top, width, height, ExitQuestion, YesPicture, CancelPicture) {
  middle_ = Hold(ButtonCopy(NoPicture));
}

void ExitConfirmation::Build() {
  Dialog::Build();
  Control* accept = AcceptButton();
  Control* cancel = CancelButton();
  const int y = Height() - accept->height - 50;
  Place(accept, 20, y);
  Place(cancel, Width() - cancel->width - 20, y);
  // The middle button sits halfway along the gap between the other two.
  const double gapLeft = accept->x + accept->width;
  Place(middle_, gapLeft + (cancel->x - middle_->width - gapLeft) * 0.5, y);
  Put(middle_);
  PlaceQuestion();
}

void ExitConfirmation::OnButtonClick(Control* control) {
  if (control && control == middle_) Close(kLeaveWithoutKeeping);
  else Confirmation::OnButtonClick(control);
}
