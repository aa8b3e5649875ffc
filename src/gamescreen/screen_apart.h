#pragma once
// A field screen apart from the player's game: watching a recording, editing levels.
// It has a field of its own and never reads or writes the player's file; the panel's
// menu buttons give way to the screen's own controls. It keeps the game's parameters
// and level set once more, to make fresh fields on.

#include "gamescreen/field_screen.h"

class ScreenApart : public FieldScreen {
public:
  using FieldScreen::FieldScreen;

  void LoadConfig() override;
  void Build() override;

  // Leaving ends the program's run: it was started to show this screen.
  bool endsRun = false;

protected:
  // Back to the screen below, or the end of a run that was only for this screen.
  void LeaveApart();

  ConfigTree config_;
  GameParams params_;
  BodyMeasures measures_;
};
