// Everything made of words and figures: the three digit sets, the banners over the
// clipboard, and the titles and labels of the menu sheets.
#include <cmath>
#include <string>
#include <vector>

#include "gfx/sprite.h"
#include "picture_look.h"
#include "picture_set.h"
#include "pictures.h"

namespace {

using asset::Background;
using asset::Of;
using kit::Hex;
using kit::Rgb;

enum class Align { Left, Centre, Right };

struct Lettering {
  Rgb ink = Hex(look::VioletInk);
  double halo = 0;  // a paper-coloured glow this wide keeps words legible over blots
  Rgb haloColour = Hex(look::FieldPaper);
  bool shadow = false;  // a soft ink shadow down and right
};

// Words in a box: aligned across, standing on the baseline (from the top) with any
// descenders below it, so that words with and without them line up.
void Letter(kit::Canvas& canvas, const std::string& words, const kit::Font& font, double baseline, Align align,
            const Lettering& style, double inset = 4) {
  const kit::Mask mask = kit::TextMask(words, font);
  const kit::Box ink = mask.Ink();
  const double foot = kit::TextMask("H", font).Ink().bottom;
  const double width = ink.right - ink.left;
  double left = (canvas.Width() - width) / 2;
  if (align == Align::Left) left = inset;
  if (align == Align::Right) left = canvas.Width() - inset - width;
  const int x = static_cast<int>(std::lround(left - ink.left)),
            y = static_cast<int>(std::lround(baseline - foot));
  if (style.shadow) canvas.Paint(mask.Blurred(1), x + 2, y + 2, Hex(0x303040), 0.35);
  if (style.halo > 0) canvas.Paint(mask.Grown(style.halo).Blurred(1), x, y, style.haloColour, 0.9);
  canvas.Paint(mask, x, y, style.ink);
}

// One line of words, as large as fits the box up to the size given.
kit::Canvas Line(const std::string& words, kit::Font font, int width, int height, Align align, const Lettering& style) {
  kit::Canvas canvas(width, height);
  const double room = width - 8 - 2 * style.halo;
  font = kit::FitWidth(words, font, room);
  // Centred by the capitals' height, not the words' own ink, so that labels with and
  // without descenders share their baseline.
  const kit::Box capital = kit::TextMask("H", font).Ink();
  const double tall = capital.bottom - capital.top;
  Letter(canvas, words, font, (height + tall) / 2, align, style);
  return canvas;
}

// ---- Digits ----------------------------------------------------------------

struct DigitSet {
  const asset::PictureFile& file;
  int width, height;
  kit::Font font;
  Lettering style;
  double baseline;  // from the top of the image
  int slot = 0;     // the glyph is centred in this many pixels from the left; 0: the whole width
};

kit::Canvas Digit(const DigitSet& set, int digit) {
  kit::Canvas glyph(set.slot ? set.slot : set.width, set.height);
  const std::string text(1, static_cast<char>('0' + (digit + 10) % 10));
  Letter(glyph, text, set.font, set.baseline, Align::Centre, set.style, 0);
  kit::Canvas canvas(set.width, set.height);
  canvas.Place(glyph, 0, 0);
  return canvas;
}

// Sequence d: frame 0 the digit at rest, frames 1 to 8 a wheel rolling up to it from
// four digits below, frame 9 the digit at rest again.
void WriteDigits(PictureSet& out, const DigitSet& set) {
  std::vector<kit::Canvas> digits;
  for (int d = 0; d < 10; ++d) digits.push_back(Digit(set, d));
  ClpWriter writer;
  for (int d = 0; d < 10; ++d) {
    writer.NewSequence();
    AddFrame(writer, SoftPicture(digits[d]), Sprite::ActionStop);
    for (int step = 0; step < 8; ++step) {
      const double value = d - 4 + step * 0.5;
      const int below = static_cast<int>(std::floor(value));
      const int shift = static_cast<int>(std::lround((value - below) * set.height));
      kit::Canvas frame(set.width, set.height);
      frame.Place(digits[(below + 10) % 10], 0, -shift);
      frame.Place(digits[(below + 11) % 10], 0, set.height - shift);
      AddFrame(writer, SoftPicture(frame));
    }
    AddFrame(writer, SoftPicture(digits[d]), Sprite::ActionStop);
  }
  out.Save(set.file, writer);
}

// ---- Banners over the clipboard -------------------------------------------

const Lettering Banner{Hex(look::VioletInk), 3.0, Hex(look::FieldPaper), true};

// The level banner ends where the level number's digits begin; both share a baseline.
constexpr double LevelBaseline = 56;       // in the banner, which stands 10 pixels higher
constexpr double LevelDigitBaseline = 46;  // in the digits

void WriteBanners(PictureSet& set) {
  // As wide as the word, so that the program can centre the word and number together.
  const kit::Font levelFont = kit::Serif(40);
  const std::string word(Of(asset::Picture::LevelBanner).words[0]);
  const kit::Box levelInk = kit::TextMask(word, levelFont).Ink();
  kit::Canvas level(static_cast<int>(std::ceil(levelInk.right - levelInk.left)) + 12, 60);
  Letter(level, word, levelFont, LevelBaseline, Align::Right, Banner, 6);
  set.Save(Of(asset::Picture::LevelBanner), Still(SoftPicture(level)));
  // The number's digits stand 30 pixels apart in images twice as wide, so each
  // glyph keeps to the left half of its image.
  WriteDigits(set, {Of(asset::Picture::LevelDigits), 60, 60, kit::Serif(40), Banner, LevelDigitBaseline, 44});

  // The start hint and the note say what works in the control mode in force: one
  // frame for the mouse, one for the keyboard, one for the keyboard with a gamepad.
  const auto& hints = Of(asset::Picture::StartHint);
  std::vector<Picture> hintFrames;
  for (int mode = 0; mode < hints.frames; ++mode) {
    const std::string words(hints.words[mode]);
    hintFrames.push_back(SoftPicture(Line(words, kit::Serif(17), 260, 30, Align::Centre, Banner)));
  }
  set.Save(hints, Stills(hintFrames));
  const auto banner = [&set](const asset::PictureFile& file, int width, int height) {
    const std::string words(file.words[0]);
    set.Save(file, Still(SoftPicture(Line(words, kit::Serif(34), width, height, Align::Centre, Banner))));
  };
  banner(Of(asset::Picture::LevelComplete), 300, 70);
  banner(Of(asset::Picture::LifeLost), 260, 70);
  banner(Of(Background::Paused), 220, 60);
  banner(Of(Background::Demo), 220, 60);
  // Frame 0 is the demo's note, the others the pause notes of the three modes.
  const auto& notes = Of(Background::GoOnNote);
  std::vector<Picture> noteFrames;
  for (int frame = 0; frame < notes.frames; ++frame) {
    const std::string words(notes.words[frame]);
    noteFrames.push_back(SoftPicture(Line(words, kit::Serif(15), 400, 40, Align::Centre, Banner)));
  }
  set.Save(notes, Stills(noteFrames));
}

// ---- Titles and labels of the menu sheets ---------------------------------

const Lettering OnSheet{Hex(look::VioletInk), 0, Hex(look::SheetPaper), true};

// A title with an ink stroke under it that thins out at both ends.
kit::Canvas Title(const std::string& words, int width, int height) {
  kit::Canvas canvas(width, height);
  const kit::Font font = kit::FitWidth(words, kit::Serif(26), width - 12);
  // Room below the baseline for descenders above the stroke.
  const double baseline = height - 19;
  Letter(canvas, words, font, baseline, Align::Centre, OnSheet);
  const double half = std::min(width * 0.4, 90.0), y = baseline + 11;
  canvas.Fill(kit::Polar(
                  width / 2.0, y,
                  [half](double a) {
                    const double c = kit::Cos(a), s = kit::Sin(a);
                    return 1 / std::sqrt(c * c / (half * half) + s * s / 2.2);
                  },
                  half + 1),
              Hex(look::VioletInk), 0.75);
  return canvas;
}

// Two lines when one would be too small to read.
kit::Canvas Question(const std::string& first, const std::string& second, int width, int height) {
  kit::Canvas canvas(width, height);
  const kit::Font font = kit::FitWidth(second.empty()                 ? first
                                       : first.size() > second.size() ? first
                                                                      : second,
                                       kit::Serif(20), width - 10);
  if (second.empty()) {
    Letter(canvas, first, font, height / 2.0 + 8, Align::Centre, OnSheet);
  } else {
    Letter(canvas, first, font, height / 2.0 - 4, Align::Centre, OnSheet);
    Letter(canvas, second, font, height / 2.0 + 22, Align::Centre, OnSheet);
  }
  return canvas;
}

void WriteSheetWords(PictureSet& set) {
  for (Background title : {Background::OptionsTitle, Background::GameOverTitle, Background::HelpTitle}) {
    set.Save(Of(title), Still(SoftPicture(Title(std::string(Of(title).words[0]), 220, 54))));
  }
  // The top ten names its table: one frame per skill level, in the skill levels' order.
  const auto& topTenTitles = Of(Background::TopTenTitle);
  std::vector<Picture> topTen;
  for (int level = 0; level < topTenTitles.frames; ++level) {
    topTen.push_back(SoftPicture(Title(std::string(topTenTitles.words[level]), 260, 54)));
  }
  set.Save(topTenTitles, Stills(topTen));

  for (Background question : {Background::KeepQuestion, Background::NewGameQuestion, Background::ClearQuestion}) {
    const auto& words = Of(question).words;
    set.Save(Of(question), Still(SoftPicture(Question(std::string(words[0]), std::string(words[1]), 280, 66))));
  }

  const struct {
    Background label;
    int width, height;
    double points;
    Align align;
  } labels[] = {
      {Background::SkillHeading, 140, 30, 19, Align::Left}, {Background::ControlHeading, 140, 30, 19, Align::Left},
      {Background::NoviceLabel, 130, 26, 15, Align::Left},  {Background::ExpertLabel, 130, 26, 15, Align::Left},
      {Background::MasterLabel, 130, 26, 15, Align::Left},  {Background::CustomLabel, 130, 26, 15, Align::Left},
      {Background::MouseLabel, 130, 26, 15, Align::Left},   {Background::KeyboardLabel, 130, 26, 15, Align::Left},
      {Background::SoundLabel, 130, 26, 15, Align::Left},   {Background::ScoreLabel, 150, 34, 19, Align::Centre},
      {Background::NameLabel, 150, 30, 16, Align::Centre}};
  for (const auto& l : labels) {
    const std::string words(Of(l.label).words[0]);
    set.Save(Of(l.label), Still(SoftPicture(Line(words, kit::Serif(l.points), l.width, l.height, l.align, OnSheet))));
  }
}

}  // namespace

void WriteLettering(PictureSet& set) {
  const Lettering panelInk{Hex(look::BlueBlackInk)};
  WriteDigits(set, {Of(asset::Picture::PanelDigits), 13, 22, kit::Sans(14), panelInk, 19});
  WriteDigits(set, {Of(asset::Picture::SheetDigits), 21, 48, kit::Serif(33), OnSheet, 42});
  WriteBanners(set);
  WriteSheetWords(set);
}
