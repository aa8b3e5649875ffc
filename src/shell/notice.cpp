/*
 * Puts a short-lived text sprite at the top of a screen and finds it again later. ShowNotice first
 * removes any earlier notice and then draws the text into a padded bitmap. It hands the bitmap to
 * the screen as a sprite that is centred, sits in front of everything and has a limited life.
 * Notices are found by their private sprite type, so no other code can mistake a sprite for one.
 */
#include "shell/notice.h"

#include <memory>
#include <vector>

#include "gfx/bitmap.h"
#include "gfx/font_spec.h"
#include "gfx/sprite.h"
#include "shell/screen.h"
#include "shell/window.h"

namespace {

constexpr int Padding = 6;
constexpr int TopMargin = 12;
constexpr double NoticeDepth = -2000;  // before every picture and control
constexpr std::uint32_t Ink = 0xFFFFFF, Paper = 0x303030;

// Known by its type: other sprites may stand at any depth.
class Notice final : public Sprite {};

bool IsNotice(const Sprite& sprite) { return dynamic_cast<const Notice*>(&sprite) != nullptr; }

}  // namespace

void ShowNotice(Screen& screen, const std::string& text) {
  std::vector<Sprite*> earlier;
  for (const auto& sprite : screen.Sprites()) {
    if (IsNotice(*sprite)) earlier.push_back(sprite.get());
  }
  // The notices are collected first and removed afterwards, because removing them while walking
  // the sprite list would invalidate the loop.
  for (Sprite* sprite : earlier) screen.RemoveSprite(sprite);
  FontSpec font;
  font.textColor = Ink;
  font.backColor = Paper;
  font.style = FontSpec::Bold;
  font.size = 12;
  int width = 0, height = 0;
  Lettering& lettering = screen.Owner().lettering;
  // If the text can't be measured or has no width, nothing is shown, and the earlier notice stays
  // removed.
  if (!lettering.Measure(text, font, width, height) || width <= 0) return;
  auto image = std::make_unique<Bitmap>();
  if (!image->Allocate(width + 2 * Padding, height + 2 * Padding, Paper)) return;
  lettering.Draw(*image, text, font, Padding, Padding + 1);  // its row 0 is a spare row
  std::unique_ptr<Sprite> notice = std::make_unique<Notice>();
  notice->AddFrame(std::move(image));
  // The notice is centred on the sprite's width; for example, a 640-wide screen and a 100-wide
  // notice give x = 270.
  notice->x = (screen.Width() - notice->width) / 2;
  notice->y = TopMargin;
  notice->z = NoticeDepth;
  notice->life = NoticeLife;
  screen.AddSprite(notice);
  // Sorting applies the new depth, so the notice is drawn last.
  screen.SortSprites();
}

const Sprite* ShownNotice(const Screen& screen) {
  for (const auto& sprite : screen.Sprites()) {
    if (IsNotice(*sprite)) return sprite.get();
  }
  return nullptr;
}
