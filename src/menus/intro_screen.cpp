/*
 * Builds the splash screen from a loaded picture, with its colour key set, and a two-line text
 * block giving the version and a hint to skip. Both are handed to the screen through Adopt. OnTick
 * adds up the elapsed time and calls Finish once the total passes ShowTime; a left-button release
 * or any key calls it at once. Show resets the total, so each showing gets its full time.
 */
#include "menus/intro_screen.h"

#include <cstring>
#include <memory>

#include "data/assets.h"
#include "data/game_folder.h"
#include "gfx/bitmap.h"
#include "gfx/rich_text.h"
#include "shell/start_failure.h"
#include "shell/window.h"

namespace {

constexpr std::uint32_t PictureKey = 0x004129;  // the picture's see-through colour
// The two lines stand at the picture's foot: their lowest pixels (descenders and the
// shadow under them) this far above the window's bottom edge.
constexpr int LineLeft = 13, FootMargin = 8, ShadowDrop = 2;

std::unique_ptr<RichText> VersionLine(Lettering& lettering, int screenWidth, int screenHeight) {
  auto line = std::make_unique<RichText>(lettering);
  line->shadow = true;
  line->font.textColor = 0xFFFFFF;
  line->font.backColor = 0xB46400;
  line->font.style = 0;
  line->font.size = 9;
  std::strncpy(line->font.face, "ARIAL", sizeof line->font.face - 1);
  int width = 0, lineHeight = 0;
  lettering.Measure("Version", line->font, width, lineHeight);
  line->x = LineLeft;
  line->width = screenWidth;
  // Two lines, plus the shadow's drop and one pixel, set the block's height; with lineHeight 15 it
  // is 33, so on a 480-high screen y = 480 - 8 - 33 = 439.
  line->height = 2 * lineHeight + ShadowDrop + 1;
  line->y = screenHeight - FootMargin - line->height;
  line->z = -5;
  line->ClearText();
  line->AppendText("Version " BLOTRIX_VERSION, RichText::MarkupLeft, 0);
  // Putting cursorX back to 0 starts the hint at the block's left edge rather than after the
  // version text.
  line->cursorX = 0;
  line->AppendText("Click or press a key to skip", RichText::MarkupLeft, 0);
  return line;
}

}  // namespace

IntroScreen::IntroScreen(Window& owner, Screen& next, int left, int top, int width, int height)
    : Screen(owner, left, top, width, height), next_(next) {
  auto picture = std::make_unique<Sprite>();
  const std::string path = Owner().gameFolder.File(asset::Path(asset::Picture::Intro));
  if (!picture->Load(path)) {
    throw StartFailure("File " + asset::FileName(asset::Picture::Intro) + " " + PictureFault(path) + "!!!");
  }
  picture->SetColorKeyAll(PictureKey);
  Adopt(picture);
  auto line = VersionLine(Owner().lettering, width, height);
  Adopt(line);
}

void IntroScreen::OnTick(int elapsed) {
  elapsedTotal_ += elapsed;
  if (elapsedTotal_ <= ShowTime) {
    Screen::OnTick(elapsed);
    return;
  }
  Finish();
  // The total starts again from zero, so a further tick does not call Finish again straight away.
  elapsedTotal_ = 0;
}

Control* IntroScreen::OnLButtonUp(int, int) {
  Finish();
  return nullptr;
}

int IntroScreen::OnKeyDown(int key, int modifiers) {
  Finish();
  // The key still reaches the base screen after the intro has finished.
  return Screen::OnKeyDown(key, modifiers);
}

void IntroScreen::Show() {
  elapsedTotal_ = 0;
  Screen::Show();
}

void IntroScreen::Finish() {
  Owner().MakeCurrent(nullptr);
  Close(0);
  Owner().PlaceForScreen(next_.Width(), next_.Height());
  next_.Show();
}
