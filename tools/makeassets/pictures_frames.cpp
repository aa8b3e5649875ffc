// The game window's frame (the clipboard's board round the sheet, and the panel on
// its right), and the torn paper sheets of the menu screens and confirmations.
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

// ---- The game window -------------------------------------------------------

constexpr int WindowWidth = 800, WindowHeight = 580;
constexpr int FieldLeft = 40, FieldTop = 13, FieldRight = 635, FieldBottom = 565;
constexpr int PanelLeft = FieldRight;

const Rgb Card = Hex(0xF3EEDD);

// Hardboard: warm brown, mottled and speckled, its outer edge bevelled.
Rgb BoardAt(double x, double y) {
  const double n = 0.06 * kit::SmoothNoise(x, y, 70, 11) + 0.03 * kit::SmoothNoise(x, y, 8, 12) +
                   0.03 * kit::Grain(static_cast<int>(x), static_cast<int>(y), 13);
  Rgb c = kit::Shade(Hex(0x8C5A33), 1 + n);
  const double fromTopLeft = std::min(x, y), fromBottomRight = std::min(WindowWidth - x, WindowHeight - y);
  if (fromTopLeft < 3) c = kit::Mix(c, Hex(0xC89A6E), 0.5 * (1 - fromTopLeft / 3));
  if (fromBottomRight < 3) c = kit::Mix(c, Hex(0x3A2210), 0.55 * (1 - fromBottomRight / 3));
  return c;
}

// A pencil from (x0, y0), point first, to (x1, y1).
void DrawPencil(kit::Canvas& canvas, double x0, double y0, double x1, double y1, double width) {
  const double length = kit::Hypot(x1 - x0, y1 - y0), ux = (x1 - x0) / length, uy = (y1 - y0) / length;
  const double half = width / 2, nx = -uy, ny = ux;
  auto at = [&](double t, double s) { return std::pair{x0 + ux * t + nx * s, y0 + uy * t + ny * s}; };
  const double tip = width * 1.8, ferrule = length - width * 1.6, rubber = length - width * 0.9;
  const auto [ex, ey] = at(length - half, 0);
  const kit::Shape pencil = kit::Union(
      kit::Polygon({at(0, 0), at(tip, half), at(length - half, half), at(length - half, -half), at(tip, -half)}),
      kit::Disc(ex, ey, half));
  kit::Canvas shadow(canvas.Width(), canvas.Height());
  shadow.Fill(pencil, Hex(0x000000));
  canvas.Paint(shadow.Opacity().Blurred(2), 3, 4, Hex(0x1A0E05), 0.5);
  canvas.Fill(pencil, [&](double x, double y) {
    const double t = (x - x0) * ux + (y - y0) * uy, s = (x - x0) * nx + (y - y0) * ny;
    const double facet = s < -half / 3 ? 1.12 : s > half / 3 ? 0.82 : 0.97;
    if (t < tip * 0.35) return Hex(0x2A2A30);
    if (t < tip) return kit::Shade(Hex(0xE2B98A), facet);
    if (t < ferrule) return kit::Shade(Hex(0xE9B923), facet);
    if (t < rubber) return kit::Shade(Hex(0xB8B8BC), facet * (std::fmod(t, 3.0) < 1 ? 0.85 : 1.05));
    return kit::Shade(Hex(0xE58E9C), facet);
  });
}

// A slip of card with a caption, for a number display to show through.
void Slip(kit::Canvas& canvas, const kit::Box& box, const std::string& caption) {
  look::DrawTag(canvas, box, Card);
  kit::Font font = kit::Serif(10);
  font.bold = false;
  const kit::Mask mask = kit::TextMask(caption, font);
  const kit::Box ink = mask.Ink();
  canvas.Paint(mask, static_cast<int>(box.left + 6 - ink.left), static_cast<int>(box.top + 14 - ink.bottom),
               Hex(look::BlueBlackInk), 0.85);
}

// The right-hand panel: the game's name, slips under the score and lives displays,
// a pencil; buttons and displays are pictures of their own laid over it.
void DrawPanel(kit::Canvas& canvas) {
  const double x = PanelLeft;
  const auto& words = Of(Background::Panel).words;
  look::DrawTag(canvas, {x + 16, 50, x + 150, 124}, Card, 1.5);
  canvas.Text(std::string(words[0]), kit::Serif(25), x + 83, 86, Hex(look::VioletInk));
  look::DrawBlot(canvas, {.cx = x + 136, .cy = 62, .radius = 6, .seed = 77, .marked = false}, 1);
  // The cards share the column of the skill indicator (655 to 790), digits centred in them.
  Slip(canvas, {x + 20, 154, x + 155, 209}, std::string(words[1]));  // 8 digits at (663, 180)
  Slip(canvas, {x + 20, 280, x + 84, 330}, std::string(words[2]));   // 3 digits at (668, 300)
  Slip(canvas, {x + 91, 280, x + 155, 330}, std::string(words[3]));  // 3 digits at (739, 300)
  DrawPencil(canvas, x + 24, 556, x + 150, 522, 9);
}

void WriteWindowFrame(PictureSet& set) {
  kit::Canvas board(WindowWidth, WindowHeight);
  board.Fill(kit::Whole(WindowWidth, WindowHeight), BoardAt);
  // The sheet lies on the board and throws a little shadow down and right.
  kit::Canvas sheet(WindowWidth, WindowHeight);
  sheet.Fill(kit::RoundRect(FieldLeft, FieldTop, FieldRight, FieldBottom, 0), Hex(0x000000));
  board.Paint(sheet.Opacity().Blurred(2), 2, 3, Hex(0x1A0E05), 0.6);
  // Grips for the hand that drags the window by its left strip.
  for (int i = 0; i < 7; ++i) {
    const double y = 250 + i * 12;
    board.Fill(kit::Disc(20.5, y + 0.8, 2.6), Hex(0xD2A578), 0.5);
    board.Fill(kit::Disc(20, y, 2.6), Hex(0x4A2C16), 0.7);
  }
  DrawPanel(board);

  // The game keys red out of the top strip and black out of the panel.
  const Rgb under = Hex(0x808080);  // nothing shows through the board
  const int across = FieldRight - FieldLeft;
  set.Save(Of(Background::LeftStrip), Still(SolidPicture(board.Part(0, 0, FieldLeft, WindowHeight), under)));
  set.Save(Of(Background::TopStrip), Still(SolidPicture(board.Part(FieldLeft, 0, across, FieldTop), under, 0xFF0000)));
  set.Save(Of(Background::BottomStrip),
           Still(SolidPicture(board.Part(FieldLeft, FieldBottom, across, WindowHeight - FieldBottom), under)));
  set.Save(Of(Background::Panel),
           Still(SolidPicture(board.Part(PanelLeft, 0, WindowWidth - PanelLeft, WindowHeight), under, 0)));
}

// The skill indicator on the panel: one frame per skill level.
void WriteSkillIndicator(PictureSet& set) {
  std::vector<Picture> frames;
  const auto& indicator = Of(Background::SkillIndicator);
  for (int level = 0; level < indicator.frames; ++level) {
    kit::Canvas canvas(138, 40);
    look::DrawTag(canvas, {1, 3, 136, 36}, Card);
    canvas.Text(std::string(indicator.words[level]), kit::Serif(15), 58, 19.5, Hex(look::VioletInk));
    for (int pip = 0; pip < (level < 3 ? level + 1 : 0); ++pip) {
      look::DrawBlot(canvas,
                     {.cx = 112.0 + pip * 8 - level * 4,
                      .cy = 20,
                      .radius = 2.8,
                      .seed = 90u + pip,
                      .marked = false,
                      .droplets = false},
                     1);
    }
    frames.push_back(SoftPicture(canvas));
  }
  set.Save(Of(Background::SkillIndicator), Stills(frames));
}

// ---- Menu sheets -----------------------------------------------------------

// Frame thickness of the menu sheets; the content between is the screen's own colour.
constexpr int EdgeTop = 24, EdgeLeft = 22, EdgeRight = 24, EdgeBottom = 26, Corner = 64;

// The bottom right corner turned over: cut along the fold and the flap laid back.
void DogEar(kit::Canvas& sheet, double size) {
  const double w = sheet.Width(), h = sheet.Height();
  sheet.Clip(kit::Subtract(kit::Whole(sheet.Width(), sheet.Height()),
                             kit::Polygon({{w - size, h + 1}, {w + 1, h + 1}, {w + 1, h - size}})));
  const kit::Shape flap = kit::Polygon({{w - size, h}, {w, h - size}, {w - size, h - size}});
  kit::Canvas shade(sheet.Width(), sheet.Height());
  shade.Fill(flap, Hex(0x000000));
  sheet.Paint(shade.Opacity().Blurred(2), -2, -2, Hex(0x303030), 0.3);
  const Rgb paper = Hex(look::SheetPaper);
  sheet.Fill(flap, [&](double x, double y) {
    const double fromFold = ((w - x) + (h - y) - size) / -size;  // 0 at the fold, 1 at the tip
    return kit::Mix(kit::Shade(paper, 0.9), kit::Shade(paper, 1.04), kit::Clamp01(fromFold));
  });
}

struct SheetFiles {
  Background corner, left, top, right, bottom;
};

// A torn sheet cut into the five pieces a framed screen lays round its content. The
// right and bottom pieces leave the corner's square to the corner piece.
void WriteSheetPieces(PictureSet& set, int width, int height, std::uint32_t seed, const SheetFiles& files) {
  kit::Canvas sheet(width, height);
  look::DrawTornSheet(sheet, {width, height, 13, seed});
  DogEar(sheet, 42);
  const int middle = height - EdgeTop - EdgeBottom;
  kit::Canvas right = sheet.Part(width - EdgeRight, EdgeTop, EdgeRight, middle);
  right.ClearRect(0, height - Corner - EdgeTop, EdgeRight, middle);
  kit::Canvas bottom = sheet.Part(0, height - EdgeBottom, width, EdgeBottom);
  bottom.ClearRect(width - Corner, 0, width, EdgeBottom);
  set.Save(Of(files.corner), Still(SoftPicture(sheet.Part(width - Corner, height - Corner, Corner, Corner))));
  set.Save(Of(files.left), Still(SoftPicture(sheet.Part(0, EdgeTop, EdgeLeft, middle))));
  set.Save(Of(files.top), Still(SoftPicture(sheet.Part(0, 0, width, EdgeTop))));
  set.Save(Of(files.right), Still(SoftPicture(right)));
  set.Save(Of(files.bottom), Still(SoftPicture(bottom)));
}

// The score panel of the game-over sheet: a card with a double ink border.
void WriteScorePanel(PictureSet& set) {
  kit::Canvas canvas(260, 60);
  look::DrawTag(canvas, {2, 2, 257, 57}, Hex(0xF6F2E6));
  for (double inset : {5.0, 8.0}) {
    canvas.Fill(kit::Subtract(kit::RoundRect(inset, inset, 260 - inset - 1, 60 - inset - 1, 3),
                              kit::RoundRect(inset + 1.1, inset + 1.1, 260 - inset - 2.1, 60 - inset - 2.1, 2.5)),
                Hex(look::VioletInk), inset < 6 ? 0.7 : 0.35);
  }
  set.Save(Of(Background::ScorePanel), Still(SoftPicture(canvas)));
}

// An ink flourish: a stroke swelling in the middle, with a dot at each end.
void WriteFlourish(PictureSet& set, Background flourish, int width, int height, std::uint32_t seed) {
  kit::Canvas canvas(width, height);
  kit::Random random(seed);
  const double phase = random.Range(0, kit::Pi), waves = random.Range(1.5, 2.5), c = height / 2.0;
  const double left = 12, right = width - 12;
  const kit::Shape ribbon{[=](double x, double y) {
                            const double t = (x - left) / (right - left);
                            if (t < 0 || t > 1) return false;
                            const double centre = c + (height * 0.22) * kit::Sin(waves * 2 * kit::Pi * t + phase);
                            return std::fabs(y - centre) < 0.4 + height * 0.1 * kit::Sin(kit::Pi * t);
                          },
                          {left, 0, right, double(height)}};
  const Rgb ink = Hex(look::VioletInk);
  canvas.Fill(ribbon, ink, 0.85);
  canvas.Fill(kit::Disc(left - 4, c, 2.2), ink, 0.85);
  canvas.Fill(kit::Disc(right + 4, c, 2.2), ink, 0.85);
  set.Save(Of(flourish), Still(SoftPicture(canvas)));
}

void WriteConfirmationSheet(PictureSet& set) {
  kit::Canvas sheet(318, 206);
  look::DrawTornSheet(sheet, {318, 206, 11, 42});
  set.Save(Of(Background::ConfirmationSheet), Still(SoftPicture(sheet)));
}

// Pictures no screen shows; start-up loads them all, so they exist.
void WriteSpares(PictureSet& set) {
  kit::Canvas canvas(16, 16);
  canvas.Fill(kit::Whole(16, 16), Hex(look::SheetPaper));
  for (Background spare : {Background::Spare23, Background::Spare24, Background::Spare25, Background::Spare26,
                           Background::Spare41}) {
    set.Save(Of(spare), Still(SolidPicture(canvas, Hex(look::SheetPaper))));
  }
}

}  // namespace

void WriteFramePictures(PictureSet& set) {
  WriteWindowFrame(set);
  WriteSkillIndicator(set);
  WriteSheetPieces(set, 323, 561, 21,
                   {Background::SheetCorner, Background::SheetLeft, Background::SheetTop, Background::SheetRight,
                    Background::SheetBottom});
  WriteSheetPieces(set, 550, 561, 35,
                   {Background::HelpCorner, Background::HelpLeft, Background::HelpTop, Background::HelpRight,
                    Background::HelpBottom});
  WriteConfirmationSheet(set);
  WriteScorePanel(set);
  WriteFlourish(set, Background::UpperFlourish, 200, 22, 43);
  WriteFlourish(set, Background::LowerFlourish, 160, 18, 44);
  WriteSpares(set);
}
