/*
 * The Confirmation dialogs take their question either as a shared background picture or as lines
 * that QuestionCard draws on a card, and their answers as shared button pictures. Each Build
 * combines Dialog::Build, PlaceAnswerButtons and PlaceQuestion. PlaceAnswerButtons lines the
 * buttons up with LineUpButtons and sets their depth. ExitConfirmation adds a middle button
 * between the other two and handles it itself.
 */
#include "menus/confirmation.h"

#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "gfx/text_card.h"
#include "shell/window.h"

namespace {
using asset::Background;
constexpr int QuestionY = 45;
constexpr int ButtonZ = -4;
constexpr int QuestionWidth = 260, QuestionLineHeight = 26;

// The question's lines in the ink of the pictured questions, on a card of the sheet's width.
std::unique_ptr<Sprite> QuestionCard(Lettering& lettering, const std::vector<std::string>& question) {
  std::vector<CardLine> lines;
  for (const std::string& text : question) {
    // Each line gets its own copy of the 16-point bold italic card font, with the focus-edge
    // colour as its ink.
    FontSpec font = CardFont(16, FontSpec::Bold | FontSpec::Italic);
    font.textColor = FocusEdge;
    lines.push_back({text, font});
  }
  // The height is 26 pixels per line plus 8, so two lines make a 60-high card; Card then centres
  // the measured lines vertically within it.
  const int height = QuestionLineHeight * static_cast<int>(lines.size()) + 8;
  auto card = std::make_unique<Sprite>();
  // Edge width 0 makes the paper fill the whole card, so CardEdge never shows.
  card->AddFrame(Card(lettering, QuestionWidth, height, CardEdge, 0, lines));
  card->width = QuestionWidth;
  card->height = height;
  return card;
}
}  // namespace

Confirmation::Confirmation(Window& owner, int left, int top, int width, int height, asset::Background titlePicture,
                           asset::Button acceptPicture, asset::Button cancelPicture)
    : Dialog(owner, left, top, width, height, owner.sharedImages.BackgroundCopy(titlePicture),
             owner.sharedImages.ButtonCopy(acceptPicture), owner.sharedImages.ButtonCopy(cancelPicture)) {}

Confirmation::Confirmation(Window& owner, int left, int top, int width, int height,
                           const std::vector<std::string>& question, asset::Button acceptPicture,
                           asset::Button cancelPicture)
    : Dialog(owner, left, top, width, height, QuestionCard(owner.lettering, question),
             owner.sharedImages.ButtonCopy(acceptPicture), owner.sharedImages.ButtonCopy(cancelPicture)) {}

void Confirmation::PlaceAnswerButtons(std::initializer_list<Control*> buttons) {
  LineUpButtons(buttons);
  for (Control* button : buttons) {
    // LineUpButtons skips null buttons too; this check keeps the depth from being set through a
    // null.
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
  // Here the buttons are lined up before Dialog::Build puts them on the screen, and SortSprites
  // runs last.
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

ExitConfirmation::ExitConfirmation(Window& owner, int left, int top, int width, int height,
                                   const std::vector<std::string>& question)
    : Confirmation(owner, left, top, width, height, question, asset::Button::Yes, asset::Button::Cancel) {
  middle_ = Hold(Owner().sharedImages.ButtonCopy(asset::Button::No));
}

void ExitConfirmation::Build() {
  Dialog::Build();
  // Listing middle_ second gives the row accept, middle, cancel. middle_ must be put on the screen
  // separately, because Dialog::Build puts only accept and cancel.
  PlaceAnswerButtons({AcceptButton(), middle_, CancelButton()});
  Put(middle_);
  PlaceQuestion();
}

void ExitConfirmation::OnButtonClick(Control* control) {
  if (control && control == middle_) Close(LeaveWithoutKeeping);
  else Confirmation::OnButtonClick(control);
}
