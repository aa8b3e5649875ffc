// What the screen puts over the clipboard and on the panel besides the bodies: the
// banners, a caught bonus's name, the running effects, the lives and the level.
#include <algorithm>
#include <string>
#include <vector>

#include "gamescreen/field_screen.h"
#include "gamescreen/play_keys.h"
#include "gfx/rich_text.h"
#include "platform/key_names.h"
#include "shell/window.h"

namespace {

constexpr double BannerDepth = -20;
constexpr double LevelDoneDepth = -100;
// The level banner's usual top, and where the level number and the start hint stand
// below it.
constexpr double LevelBannerY = 270;
constexpr double LevelNumberDrop = 10;
constexpr double StartHintDrop = 110;
// Paper left between the lowest blot and the level banner, and kept free for the
// eraser at the foot of the clipboard.
constexpr double BannerClearance = 12;
constexpr double EraserRoom = 80;
constexpr double LevelDoneY = 200;
constexpr double LifeLostY = 240;
constexpr int LifeLostShown = 1200;  // milliseconds

// The running timed effects: a row on the panel between the top ten and options
// buttons, each bonus picture over its bar.
constexpr int EffectRowX = 655, EffectRowY = 437, EffectRowWidth = 136, EffectPitch = 28;
constexpr int EffectBarWidth = 26, EffectBarHeight = 3;
constexpr std::uint32_t EffectBarInk = 0x8000B4, EffectBarBack = 0xF3EEDD;
constexpr double EffectDepth = -2;

// The start hint in words, as wide as the clipboard's middle.
constexpr int MovedHintWidth = 400, MovedHintHeight = 30;

// The words over the level banner when a game goes on into the next range.
constexpr int RangeBannerWidth = 400, RangeBannerHeight = 34, RangeBannerLift = 44;
constexpr const char* RangeBegun[] = {"", "On to the expert levels!", "On to the master levels!"};

// The name of a caught bonus: ink on the clipboard's paper, over everything else.
constexpr int BonusNameWidth = 220, BonusNameHeight = 24, BonusNameLife = 1200;
constexpr double BonusNameDepth = -90;

// Paper kept between the demo's pictures and the blots (and each other).
constexpr double DemoClearance = 6;

struct Area {
  double left, top, right, bottom;
};

bool Overlap(const Area& a, const Area& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A body's or a picture's place with the clearance round it.
template <class Thing>
Area AreaOf(const Thing& thing) {
  return {thing.x - DemoClearance, thing.y - DemoClearance, thing.x + thing.width + DemoClearance,
          thing.y + thing.height + DemoClearance};
}

// The top nearest to `home`, between `top` and `bottom`, at which the picture meets
// none of the areas taken; `home` when there is no such place.
double FreeTop(const Sprite& picture, double home, const std::vector<Area>& taken, double top, double bottom) {
  const auto free = [&](double y) {
    if (y < top || y + picture.height > bottom) return false;
    const Area area{picture.x, y, picture.x + picture.width, y + picture.height};
    return std::none_of(taken.begin(), taken.end(), [&area](const Area& other) { return Overlap(area, other); });
  };
  for (double step = 0; step <= bottom - top; ++step) {
    if (free(home + step)) return home + step;
    if (free(home - step)) return home - step;
  }
  return home;
}

}  // namespace

void FieldScreen::OnSpriteRemoved(Sprite* sprite) {
  if (sprite == levelBanner_) {
    levelBanner_ = nullptr;
    levelNumber_->ShowDigits(false);
  } else if (sprite == startHint_) {
    startHint_ = nullptr;
  } else if (sprite == levelDoneBanner_) {
    levelDoneBanner_ = nullptr;
  } else if (sprite == bonusName_) {
    bonusName_ = nullptr;
  } else if (sprite == lifeLostBanner_) {
    lifeLostBanner_ = nullptr;
  } else if (sprite == rangeBanner_) {
    rangeBanner_ = nullptr;
  }
  std::erase(fading_, sprite);
}

void FieldScreen::PutBanner(Sprite*& banner, const Sprite& image, double x, double y) {
  TakeBannersDown();
  auto picture = std::make_unique<Sprite>(&image);
  picture->moving = false;
  picture->life = field_->Params().delaybeforestart;
  picture->x = x;
  picture->y = y;
  picture->z = BannerDepth;
  banner = Adopt(picture);
  SortSprites();
}

void FieldScreen::DropBanner(Sprite*& banner) {
  if (banner) RemoveSprite(banner);
  banner = nullptr;
}

void FieldScreen::TakeBannersDown() {
  DropBanner(levelDoneBanner_);
  DropBanner(lifeLostBanner_);
  DropBanner(levelBanner_);
  if (levelNumber_) levelNumber_->ShowDigits(false);
  DropBanner(startHint_);
}

// A level paged to while paused keeps its banners until play goes on: over the pause
// note neither could be read.
void FieldScreen::PutLevelBanners() {
  TakeBannersDown();
  levelBannersDue_ = Paused && !demoRunning;
  if (demoRunning || Paused) return;
  const Sprite& banner = *pictures_.levelBanner;
  const double top = LevelBannerTop();
  const int left = CentredOnClipboard(banner.width + static_cast<int>(levelNumber_->width));
  PutBanner(levelBanner_, banner, left, top);
  levelNumber_->x = left + banner.width;
  levelNumber_->y = top + LevelNumberDrop;
  levelNumber_->SetValue(field_->LevelNumber(), true);
  levelNumber_->ShowDigits(true);
  // Put last, so that taking the others down leaves it up.
  PutStartHint();
}

void FieldScreen::PutStartHint() {
  // While paused the pause picture speaks; resuming puts the hint up.
  if (demoRunning || Paused || startHint_ || !field_->WaitingForLaunch()) return;
  std::unique_ptr<Sprite> hint;
  if (const std::string words = MovedLaunchWords(); !words.empty()) {
    auto text = std::make_unique<RichText>(Owner().lettering);
    text->font = PaperInk(17);
    text->width = MovedHintWidth;
    text->height = MovedHintHeight;
    text->AppendText(words, RichText::MarkupCentred, 0);
    hint = std::move(text);
  } else {
    hint = std::make_unique<Sprite>(pictures_.startHint.get());
    hint->SetFrame(HintWording());
  }
  hint->moving = false;
  hint->life = -1;
  hint->x = CentredOnClipboard(hint->width);
  hint->y = LevelBannerTop() + StartHintDrop;
  hint->z = BannerDepth;
  startHint_ = Adopt(hint);
  SortSprites();
}

std::string FieldScreen::MovedLaunchWords() const {
  const int wording = HintWording();
  const bool padMoved = wording == 2 && Keys.contains(ActionName(PlayAction::PadLaunch));
  if (wording == 0 || (!Keys.contains(ActionName(PlayAction::Launch)) && !padMoved)) return "";
  std::string words = "Press " + platform::KeyName(KeyOf(Keys, PlayAction::Launch));
  if (wording == 2) words += " or " + platform::KeyName(KeyOf(Keys, PlayAction::PadLaunch));
  return words + " to launch";
}

double FieldScreen::LevelBannerTop() const {
  double lowest = Field::FieldTop;
  for (const auto& cell : field_->Cells()) {
    if (!cell->stub) lowest = std::max(lowest, cell->y + cell->height);
  }
  for (const auto& eyed : field_->EyedBlots()) lowest = std::max(lowest, eyed->y + eyed->height);
  const double below = lowest + BannerClearance;
  const double lastTop =
      Field::FieldTop + Field::FieldHeight - EraserRoom - StartHintDrop - pictures_.startHint->height;
  return below > LevelBannerY && below <= lastTop ? below : LevelBannerY;
}

void FieldScreen::PutLevelDoneBanner() {
  const Sprite& image = *pictures_.levelDone;
  PutBanner(levelDoneBanner_, image, CentredOnClipboard(image.width), LevelDoneY);
  if (!levelDoneBanner_) return;
  levelDoneBanner_->life = field_->Params().delaybeforenext;
  levelDoneBanner_->z = LevelDoneDepth;
  SortSprites();
}

// Said in words while the eraser crumbles; the last life lost ends the game instead.
void FieldScreen::PutLifeLostBanner() {
  const Sprite& image = *pictures_.lifeLost;
  PutBanner(lifeLostBanner_, image, CentredOnClipboard(image.width), LifeLostY);
  if (lifeLostBanner_) lifeLostBanner_->life = LifeLostShown;
}

void FieldScreen::ShowBonusName(BonusKind kind, double centreX, double top) {
  if (bonusName_) RemoveSprite(bonusName_);
  auto name = std::make_unique<RichText>(Owner().lettering);
  name->font = PaperInk(13);
  name->width = BonusNameWidth;
  name->height = BonusNameHeight;
  name->AppendText(std::string(BonusNames[static_cast<int>(kind)]), RichText::MarkupCentred, 0);
  name->x = std::clamp(centreX - BonusNameWidth / 2.0, double{Field::FieldLeft},
                       double{Field::FieldLeft + Field::FieldWidth - BonusNameWidth});
  name->y = std::max(top - BonusNameHeight, double{Field::FieldTop});
  name->z = BonusNameDepth;
  name->life = BonusNameLife;
  name->moving = false;
  bonusName_ = Adopt(name);
  SortSprites();
}

void FieldScreen::ShowDemoLevel() {
  ShowSkillCard(field_->RangeOf(field_->LevelNumber()));
  PlaceDemoPictures();
}

// Over the clipboard above the eraser's reach, clear of the level's fixed blots; the
// note also clear of the picture. Moving blots go where they will.
void FieldScreen::PlaceDemoPictures() {
  Sprite* demo = DemoPictureToPlace();
  Sprite* note = NotePictureToPlace();
  if (!demo || !note) return;
  std::vector<Area> taken;
  for (const auto& cell : field_->Cells()) {
    if (!cell->stub) taken.push_back(AreaOf(*cell));
  }
  for (const auto& eyed : field_->EyedBlots()) taken.push_back(AreaOf(*eyed));
  const double top = Field::FieldTop;
  const Eraser* eraser = field_->FirstEraser();
  const double bottom = eraser ? eraser->highestY : Field::FieldTop + Field::FieldHeight;
  demo->y = FreeTop(*demo, demoHomeY_, taken, top, bottom);
  taken.push_back(AreaOf(*demo));
  note->y = FreeTop(*note, noteHomeY_, taken, top, bottom);
}

void FieldScreen::ShowRangeBegun(int skill) {
  if (demoRunning || skill < 1 || skill > 2) return;
  DropBanner(rangeBanner_);
  auto words = std::make_unique<RichText>(Owner().lettering);
  words->font = PaperInk(20);
  words->width = RangeBannerWidth;
  words->height = RangeBannerHeight;
  words->AppendText(RangeBegun[skill], RichText::MarkupCentred, 0);
  words->x = CentredOnClipboard(RangeBannerWidth);
  words->y = LevelBannerTop() - RangeBannerLift;
  words->z = BannerDepth;
  // As long as the level banner under it, and the wait after it.
  words->life = 2 * field_->Params().delaybeforestart;
  words->moving = false;
  rangeBanner_ = Adopt(words);
  SortSprites();
}

void FieldScreen::ShowEffects() {
  const std::map<BonusKind, int>& effects = field_->Effects();
  for (auto it = effectMarks_.begin(); it != effectMarks_.end();) {
    if (effects.contains(it->first)) {
      ++it;
      continue;
    }
    RemoveSprite(it->second.picture);
    RemoveSprite(it->second.bar);
    it = effectMarks_.erase(it);
  }
  // Many at once close up rather than run off the panel.
  const int count = static_cast<int>(effects.size());
  const int pitch = count > 1 ? std::min(EffectPitch, (EffectRowWidth - EffectBarWidth) / (count - 1)) : 0;
  int slot = 0;
  for (const auto& [type, elapsed] : effects) {
    auto found = effectMarks_.find(type);
    if (found == effectMarks_.end()) found = effectMarks_.emplace(type, NewEffectMark(type)).first;
    EffectMark& mark = found->second;
    const double x = EffectRowX + slot++ * pitch;
    if (!mark.picture || !mark.bar) continue;
    mark.picture->x = x;
    mark.picture->y = EffectRowY;
    mark.bar->x = x;
    mark.bar->y = EffectRowY + mark.picture->height + 1;
    const int period = std::max(field_->EffectPeriod(type), 1);
    const int filled = EffectBarWidth * std::clamp(period - elapsed, 0, period) / period;
    if (filled == mark.filled || mark.bar->frames.empty()) continue;
    Bitmap& bar = *mark.bar->frames.front();
    bar.fillColor = EffectBarBack;
    bar.Fill();
    bar.fillColor = EffectBarInk;
    if (filled > 0) bar.Fill(Rect{0, 0, filled, EffectBarHeight});
    mark.filled = filled;
    mark.bar->forceRedraw = true;
  }
}

FieldScreen::EffectMark FieldScreen::NewEffectMark(BonusKind type) {
  auto picture = std::make_unique<Sprite>(pictures_.bonus.get());
  picture->SetFrame(0, static_cast<int>(type));
  picture->z = EffectDepth;
  picture->moving = false;
  auto bar = std::make_unique<Sprite>();
  auto image = std::make_unique<Bitmap>();
  image->Allocate(EffectBarWidth, EffectBarHeight, EffectBarBack);
  bar->AddFrame(std::move(image));
  bar->z = EffectDepth;
  bar->moving = false;
  EffectMark mark;
  mark.picture = Adopt(picture);
  mark.bar = Adopt(bar);
  SortSprites();
  return mark;
}

void FieldScreen::ShowLives() {
  livesShown_ = field_->Lives();
  if (livesDisplay_ && livesShown_ >= 0) livesDisplay_->SetValue(livesShown_, true);
}

void FieldScreen::ShowLevel() {
  if (panelLevel_) panelLevel_->SetValue(field_->LevelNumber(), false);
}
