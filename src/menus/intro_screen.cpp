#include "menus/intro_screen.h"

#include <cstring>
#include <memory>

#include "data/assets.h"
#include "data/game_folder.h"
#include "gfx/rich_text.h"
#include "shell/start_failure.h"
#include "shell/window.h"

namespace {

constexpr std::uint32_t kPictureKey = 0x004129;  // the picture's see-through colour

std::unique_ptr<RichText> VersionLine(int screenWidth, int screenHeight) {
  auto line = std::make_unique<RichText>();
  line->x = 13;
  line->y = screenHeight - 40;
  line->z = -5;
  line->width = screenWidth;
  line->height = 50;
  line->shadow = true;
  line->font.textColor = 0xFFFFFF;
  line->font.backColor = 0xB46400;
  line->font.style = 0;
  line->font.size = 9;
  std::strncpy(line->font.face, "ARIAL", sizeof line->font.face - 1);
  line->ClearText();
  line->AppendText("Version " BLOTRIX_VERSION " \n", RichText::MarkupLeft, 0);
  line->cursorX = 0;
  line->AppendText("Click or press a key to skip", RichText::MarkupLeft, 0);
  return line;
}

}  // namespace

IntroScreen::IntroScreen(Window& owner, Screen& next, int left, int top, int width, int height)
    : Screen(owner, left, top, width, height), next_(next) {
  auto picture = std::make_unique<Sprite>();
  const std::string path = GameFile(asset::Path(asset::Picture::Intro));
  if (!picture->Load(path)) {
    throw StartFailure("File " + asset::FileName(asset::Picture::Intro) + " " + PictureFault(path) + "!!!");
  }
  picture->SetColorKeyAll(kPictureKey);
  Adopt(picture);
  auto line = VersionLine(width, height);
  Adopt(line);
}

void IntroScreen::OnTick(int elapsed) {
  elapsedTotal_ += elapsed;
  if (elapsedTotal_ <= kShowTime) {
    Screen::OnTick(elapsed);
    return;
  }
  Finish();
  elapsedTotal_ = 0;
}

Control* IntroScreen::OnLButtonUp(int, int) {
  Finish();
  return nullptr;
}

int IntroScreen::OnKeyDown(int key, int modifiers) {
  Finish();
  return Screen::OnKeyDown(key, modifiers);
}

void IntroScreen::Show() {
  elapsedTotal_ = 0;
  Screen::Show();
}

void IntroScreen::Finish() {
  Owner().MakeCurrent(nullptr);
  Close(0);
  int screenW = 0, screenH = 0;
  Owner().GetScreenSize(screenW, screenH);
  Owner().PlaceWindow((screenW - next_.Width()) / 2, (screenH - next_.Height()) / 2, next_.Width(), next_.Height());
  next_.Show();
}
