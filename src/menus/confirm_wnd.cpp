/*
 * Confirmation windows built on ASmallWnd. AConfirmWnd takes a question picture and two button
 * pictures by number. It has helpers that set the buttons near the foot and the question at a
 * fixed height, and each subclass orders its Build steps around ASmallWnd::Build. The restart
 * window records its answer in AGameWnd::NewGameNeeded as it closes. The exit window holds a
 * third, middle button that closes with kLeaveWithoutKeeping.
 */
#include "menus/confirm_wnd.h"

#include "gamescreen/game_wnd.h"
#include "gfx/clip_button.h"
#include "menus/shared_images.h"

namespace {
enum Picture : int { ExitQuestion = 27, RestartQuestion = 28, ClearQuestion = 29 };
enum ButtonPicture : int { CancelPicture = 4, YesPicture = 5, NoPicture = 6 };
constexpr int kQuestionY = 45;
constexpr int kButtonZ = -4;

// Null clips are skipped; each placed button gets the same depth, kButtonZ.
void Place(OClip* clip, double x, double y) {
  if (!clip) return;
  clip->x = x;
  clip->y = y;
  clip->z = kButtonZ;
}
}  // namespace

AConfirmWnd::AConfirmWnd(OWindow& owner, int left, int top, int width, int height, int titlePicture,
                         int acceptPicture, int cancelPicture)
    : ASmallWnd(owner, left, top, width, height, BackgroundCopy(titlePicture), ButtonCopy(acceptPicture),
                ButtonCopy(cancelPicture)) {}

void AConfirmWnd::PlaceAnswerButtons(int inset, int lift) {
  OClipControl* accept = AcceptButton();
  OClipControl* cancel = CancelButton();
  // Each button stands inset from its own side and lift above the window's foot: with inset 55 in
  // a 300-wide window, a 60-wide cancel button starts at x 185.
  Place(accept, inset, Height() - accept->height - lift);
  Place(cancel, Width() - cancel->width - inset, Height() - cancel->height - lift);
}

void AConfirmWnd::PlaceQuestion() {
  if (Title()) Title()->y = kQuestionY;
}

AClearTop10Wnd::AClearTop10Wnd(OWindow& owner, int left, int top, int width, int height)
    : AConfirmWnd(owner, left, top, width, height, ClearQuestion, YesPicture, NoPicture) {}

void AClearTop10Wnd::Build() {
  // Only this window places its buttons before ASmallWnd::Build; the other two place them after
  // it.
  PlaceAnswerButtons(55, 50);
  ASmallWnd::Build();
  PlaceQuestion();
  SortClips();
}

ARestartWnd::ARestartWnd(OWindow& owner, int left, int top, int width, int height)
    : AConfirmWnd(owner, left, top, width, height, RestartQuestion, YesPicture, NoPicture) {}

void ARestartWnd::Build() {
  ASmallWnd::Build();
  PlaceAnswerButtons(55, 40);
  PlaceQuestion();
}

void ARestartWnd::OnAccept() {
  Close(0);
  AGameWnd::NewGameNeeded = true;
}

void ARestartWnd::OnCancel() {
  AGameWnd::NewGameNeeded = false;
  Close(1);
}

AExitWnd::AExitWnd(OWindow& owner, int left, int top, int width, int height)
    : AConfirmWnd(owner, left, top, width, height, ExitQuestion, YesPicture, CancelPicture) {
  middle_ = Hold(ButtonCopy(NoPicture));
}

void AExitWnd::Build() {
  ASmallWnd::Build();
  OClipControl* accept = AcceptButton();
  OClipControl* cancel = CancelButton();
  const int y = Height() - accept->height - 50;
  Place(accept, 20, y);
  Place(cancel, Width() - cancel->width - 20, y);
  // The middle button sits halfway along the gap between the other two.
  const double gapLeft = accept->x + accept->width;
  // With accept at x 20 and 80 wide, the gap starts at 100; cancel at 200 and a 40-wide middle
  // button give 100 + (200 - 40 - 100) / 2 = 130, leaving 30 pixels on each side.
  Place(middle_, gapLeft + (cancel->x - middle_->width - gapLeft) * 0.5, y);
  Put(middle_);
  PlaceQuestion();
}

void AExitWnd::OnButtonClick(OClipControl* control) {
  // Only the middle button is handled here; accept and cancel go to the base handler, which maps
  // them to OnAccept and OnCancel.
  if (control && control == middle_) Close(kLeaveWithoutKeeping);
  else AConfirmWnd::OnButtonClick(control);
}
