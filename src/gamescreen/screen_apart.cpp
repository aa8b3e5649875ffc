#include "gamescreen/screen_apart.h"

#include "gfx/button.h"
#include "platform/platform.h"
#include "shell/window.h"

void ScreenApart::LoadConfig() {
  FieldScreen::LoadConfig();
  LoadGameConfig(Owner().gameFolder, config_, params_);
  measures_ = MeasureBodies(pictures_);
}

void ScreenApart::Build() {
  dataFilePath.clear();
  savingOff = true;
  // The interface sounds stay as the player's options have them.
  const bool interfaceSound = Owner().interfaceSound.enabled;
  FieldScreen::Build();
  Owner().interfaceSound.enabled = interfaceSound;
  for (PanelButton hidden : {PanelButton::NewGame, PanelButton::Demo, PanelButton::TopTen, PanelButton::Options,
                             PanelButton::Help}) {
    if (Button* button = ButtonOf(hidden)) ShowSprite(button, false);
  }
}

void ScreenApart::LeaveApart() {
  Owner().Machine().ReleaseCursor();
  Owner().Machine().ShowCursor(true);
  if (endsRun) {
    Owner().RequestClose();
    return;
  }
  Screen* below = Previous();
  Close(0);
  // A screen smaller than this one shows again over what was under it.
  if (below && Owner().CurrentScreen() == below) {
    below->RedrawBelow();
    below->Redraw();
  }
}
