#pragma once
#include <string>
#include <vector>

#include "data/assets.h"
#include "menus/dialog.h"

// A small question over another screen. Enter or the accept button closes it with 0,
// Escape or the cancel button with 1; the screen below reads the answer from the result.
class Confirmation : public Dialog {
public:
  // The question is a shared background; the buttons are shared buttons.
  Confirmation(Window& owner, int left, int top, int width, int height, asset::Background titlePicture,
               asset::Button acceptPicture, asset::Button cancelPicture);
  // The question in words drawn on a card, for a question no picture asks.
  Confirmation(Window& owner, int left, int top, int width, int height, const std::vector<std::string>& question,
               asset::Button acceptPicture, asset::Button cancelPicture);

  void OnAccept() override { Close(0); }
  void OnCancel() override { Close(1); }

protected:
  // The answer buttons side by side on the button line, in this order.
  void PlaceAnswerButtons(std::initializer_list<Control*> buttons);
  void PlaceQuestion();
};

// Asks whether to clear the top ten of the current category.
class ClearTopTenConfirmation : public Confirmation {
public:
  ClearTopTenConfirmation(Window& owner, int left, int top, int width, int height);
  void Build() override;
};

// Asks whether to give up the game in progress and start a new one (0) or not (1);
// the game screen acts on the answer.
class RestartConfirmation : public Confirmation {
public:
  RestartConfirmation(Window& owner, int left, int top, int width, int height);
  void Build() override;
};

// Asks how to leave: keep the game for next time (0), leave without it (3), or stay (1).
// The level editor asks the same of its unsaved changes, in its own words.
class ExitConfirmation : public Confirmation {
public:
  static constexpr int LeaveWithoutKeeping = 3;

  ExitConfirmation(Window& owner, int left, int top, int width, int height);
  ExitConfirmation(Window& owner, int left, int top, int width, int height, const std::vector<std::string>& question);
  void Build() override;
  void OnButtonClick(Control* control) override;

  Control* MiddleButton() const { return middle_; }

private:
  Control* middle_ = nullptr;
};
