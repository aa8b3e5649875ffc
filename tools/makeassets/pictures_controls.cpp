// Buttons, check boxes and the name field, each in the looks its control shows:
// buttons normal, pressed, hovered; check boxes unchecked and checked, plain,
// pressed and hovered.
#include <cmath>
#include <string>
#include <vector>

#include "gfx/sprite.h"
#include "picture_look.h"
#include "picture_set.h"
#include "pictures.h"

namespace {

using kit::Hex;
using kit::Rgb;

// The order of ButtonLooks is the order of each button's pictures: normal first, then pressed,
// then hovered.
enum Look { Normal, Pressed, Hovered };
constexpr Look ButtonLooks[] = {Normal, Pressed, Hovered};

const Rgb Violet = Hex(look::VioletInk);
const Rgb BlueBlack = Hex(look::BlueBlackInk);

// ---- Panel buttons: card tags on the board ---------------------------------

kit::Canvas PanelButton(const std::string& words, Look look) {
  kit::Canvas canvas(138, 30);
  // A pressed button draws its tag and its words one pixel lower, so it seems pushed in.
  const double down = look == Pressed ? 1 : 0;
  const Rgb card = look == Hovered ? Hex(0xFBF5DA) : look == Pressed ? Hex(0xE4DDC6) : Hex(0xF0EAD6);
  look::DrawTag(canvas, {2, 2 + down, 133, 26 + down}, card, look == Pressed ? 0.4 : 1.2);
  const Rgb ink = look == Hovered ? Violet : BlueBlack;
  canvas.Text(words, kit::Sans(11), 69, 14 + down, ink);
  // A hovered panel button also gets a small blot of colour 5 left of its words, centred at x 14.
  if (look == Hovered) {
    look::DrawBlot(canvas, {.cx = 14, .cy = 14 + down, .radius = 3.2, .seed = 7, .marked = false, .droplets = false},
                   5);
  }
  return canvas;
}

// The three small buttons at the top of the panel, their words drawn as symbols.
enum class Symbol { Help, Minimise, Exit };

kit::Canvas SmallButton(Symbol symbol, Look look) {
  kit::Canvas canvas(35, 30);
  // The disc spans x 5.5 to 28.5 in the 35-pixel canvas; pressing moves its centre from y 14 to
  // 15.
  const double down = look == Pressed ? 1 : 0, cx = 17, cy = 14 + down, r = 11.5;
  kit::Canvas shadow(35, 30);
  shadow.Fill(kit::Disc(cx, cy, r), Hex(0x000000));
  // The shadow is offset (1, 2) normally and (1, 1) when pressed, so a pressed button lies closer
  // to the board.
  canvas.Paint(shadow.Opacity().Blurred(1), 1, look == Pressed ? 1 : 2, Hex(0x1A1008), 0.5);
  const Rgb card = look == Hovered ? Hex(0xFBF5DA) : look == Pressed ? Hex(0xE4DDC6) : Hex(0xF0EAD6);
  // The face lightens towards the top: 1.02 - 0.08 * (y - cy) / r gives 1.10 at the top edge and
  // 0.94 at the bottom. Past 85% of the radius, t mixes it towards a darker rim shade.
  canvas.Fill(kit::Disc(cx, cy, r), [&](double x, double y) {
    const double t = kit::Hypot(x - cx, y - cy) / r;
    return kit::Mix(kit::Shade(card, 1.02 - 0.08 * (y - cy) / r), kit::Shade(card, 0.78), kit::Smooth(0.85, 1.0, t));
  });
  const Rgb ink = look == Hovered ? Violet : BlueBlack;
  switch (symbol) {
    case Symbol::Help: canvas.Text("?", kit::Serif(15), cx, cy, ink); break;
    // Minimise is a bar 10 pixels long, 4 pixels below the centre.
    case Symbol::Minimise: canvas.Fill(kit::Stroke(cx - 5, cy + 4, cx + 5, cy + 4, 2.6), ink); break;
    case Symbol::Exit:
      // Exit is an X made of the union of two diagonal strokes, each 9 pixels across.
      canvas.Fill(kit::Union(kit::Stroke(cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5, 2.6),
                             kit::Stroke(cx - 4.5, cy + 4.5, cx + 4.5, cy - 4.5, 2.6)),
                  ink);
      break;
  }
  return canvas;
}

// ---- Sheet buttons: ink-stamped on the menu sheets ---------------------------

kit::Canvas SheetButton(const std::string& words, Look look) {
  kit::Canvas canvas(86, 30);
  const double down = look == Pressed ? 1 : 0;
  const kit::Shape outer = kit::RoundRect(1.5, 1.5 + down, 84.5, 27.5 + down, 6);
  const kit::Shape inner = kit::RoundRect(3.2, 3.2 + down, 82.8, 25.8 + down, 4.5);
  const Rgb fill = look == Hovered ? Hex(0xEADCF2) : look == Pressed ? Hex(0xD9C4E8) : Hex(0xF3EEF4);
  // Only unpressed buttons throw the soft shadow offset by (1, 1.5), so a pressed button sits flat
  // on the sheet.
  if (look != Pressed) canvas.Fill(kit::RoundRect(2.5, 3, 85, 29, 6), Hex(0x4A3060), 0.25);
  canvas.Fill(outer, Violet, 0.85);
  // The inner face shades from 1.03 at y 3 down to 0.98 at y 27.
  canvas.Fill(inner, [&](double, double y) { return kit::Shade(fill, 1.03 - 0.05 * (y - 3) / 24); });
  // Centred on the capitals, so that "Cancel" (whose ascenders reach higher) stands on
  // the same line as "OK" and "Yes".
  canvas.TextOnLine(words, "H", kit::Sans(11), 43, 14.5 + down, Violet);
  return canvas;
}

// A round button with an arrow, for turning the help's pages.
kit::Canvas PageButton(bool up, Look look) {
  kit::Canvas canvas(30, 30);
  const double down = look == Pressed ? 1 : 0, c = 14.5, cy = c + down;
  // The shadow is left out when pressed, as on the sheet buttons; the violet disc of radius 13
  // leaves a 1.7-pixel ring round the fill of radius 11.3.
  if (look != Pressed) canvas.Fill(kit::Disc(c + 1, cy + 1.5, 13), Hex(0x4A3060), 0.25);
  canvas.Fill(kit::Disc(c, cy, 13), Violet, 0.85);
  const Rgb fill = look == Hovered ? Hex(0xEADCF2) : look == Pressed ? Hex(0xD9C4E8) : Hex(0xF3EEF4);
  canvas.Fill(kit::Disc(c, cy, 11.3), fill);
  // s flips the triangle. When up, the tip is at cy - 6 and the base at cy + 3, so it points up;
  // when down, the reverse.
  const double s = up ? -1 : 1;
  canvas.Fill(kit::Polygon({{c, cy + s * 6}, {c - 6.5, cy - s * 3}, {c + 6.5, cy - s * 3}}), Violet);
  return canvas;
}

// The name field: white writing space inside an ink border; the text is drawn by the
// game from (12, 4) to 15 and 5 pixels short of the right and bottom edges.
kit::Canvas NameField(Look look) {
  kit::Canvas canvas(200, 30);
  // The border thickens with the state: 1.2 normal, 1.8 hovered, 2.4 pressed. The inner corner
  // radius shrinks with it, for example 5 - 2.4 * 0.6 = 3.56.
  const double border = look == Normal ? 1.2 : look == Hovered ? 1.8 : 2.4;
  canvas.Fill(kit::RoundRect(0.5, 0.5, 199.5, 29.5, 5), Violet, 0.85);
  canvas.Fill(kit::RoundRect(0.5 + border, 0.5 + border, 199.5 - border, 29.5 - border, 5 - border * 0.6),
              [&](double, double y) { return kit::Mix(Hex(0xE8E4EC), Hex(0xFFFFFF), kit::Smooth(0, 5, y - border)); });
  return canvas;
}

// ---- Check boxes -------------------------------------------------------------

struct BoxLook {
  bool checked;
  Look look;
};
// In the order of the check box's six looks.
constexpr BoxLook BoxLooks[] = {{false, Normal}, {true, Normal},   {false, Pressed},
                                {true, Pressed}, {false, Hovered}, {true, Hovered}};

// A round box is a radio box, and when checked it shows a small blot of colour 5. A square box,
// when checked, shows a tick made of two strokes.
kit::Canvas CheckBox(bool round, const BoxLook& box) {
  kit::Canvas canvas(22, 22);
  const double c = 11;
  const Rgb fill = box.look == Hovered ? Hex(0xF6EEFA) : box.look == Pressed ? Hex(0xE2D2EE) : Hex(0xFCFBF8);
  const kit::Shape outer = round ? kit::Disc(c, c, 9.5) : kit::RoundRect(1.5, 1.5, 20.5, 20.5, 3);
  const kit::Shape inner = round ? kit::Disc(c, c, 8) : kit::RoundRect(3, 3, 19, 19, 2);
  // The outline is fully opaque only when hovered; otherwise it is drawn at 0.8.
  canvas.Fill(outer, Violet, box.look == Hovered ? 1.0 : 0.8);
  canvas.Fill(inner, fill);
  if (box.checked && round) {
    look::DrawBlot(canvas, {.cx = c, .cy = c, .radius = 4.6, .seed = 23, .marked = false, .droplets = false}, 5);
  } else if (box.checked) {
    canvas.Fill(kit::Union(kit::Stroke(5.5, 11, 9.5, 15.5, 2.6), kit::Stroke(9.5, 15.5, 17.5, 4.5, 2.6)), Violet);
  }
  return canvas;
}

// Returns six soft pictures in BoxLooks order, so frame n is look n of the control.
ClpWriter CheckBoxLooks(bool round) {
  std::vector<Picture> looks;
  for (const BoxLook& box : BoxLooks) looks.push_back(SoftPicture(CheckBox(round, box)));
  return Looks(looks);
}

// Calls draw once per look in ButtonLooks order. draw takes a Look and returns a canvas, so a
// plain function such as NameField serves as well as a lambda.
template <class Draw>
ClpWriter ButtonLooksOf(Draw draw) {
  std::vector<Picture> looks;
  for (Look look : ButtonLooks) looks.push_back(SoftPicture(draw(look)));
  return Looks(looks);
}

}  // namespace

void WriteControlPictures(PictureSet& set) {
  using asset::Button;
  using asset::Of;
  for (Button button : {Button::NewGame, Button::Demo, Button::TopTen, Button::Options}) {
    // Only the first of a button's words is drawn. The lambda captures words by reference and runs
    // inside ButtonLooksOf, before the loop moves on.
    const std::string words(Of(button).words[0]);
    set.Save(Of(button), ButtonLooksOf([&](Look l) { return PanelButton(words, l); }));
  }

  set.Save(Of(Button::Help), ButtonLooksOf([](Look l) { return SmallButton(Symbol::Help, l); }));
  set.Save(Of(Button::Minimise), ButtonLooksOf([](Look l) { return SmallButton(Symbol::Minimise, l); }));
  set.Save(Of(Button::Exit), ButtonLooksOf([](Look l) { return SmallButton(Symbol::Exit, l); }));

  for (Button button : {Button::Ok, Button::Cancel, Button::Yes, Button::No, Button::Close, Button::Clear}) {
    const std::string words(Of(button).words[0]);
    set.Save(Of(button), ButtonLooksOf([&](Look l) { return SheetButton(words, l); }));
  }

  // PageBack gets the upward arrow and PageForward the downward one.
  set.Save(Of(Button::PageBack), ButtonLooksOf([](Look l) { return PageButton(true, l); }));
  set.Save(Of(Button::PageForward), ButtonLooksOf([](Look l) { return PageButton(false, l); }));
  set.Save(Of(Button::NameField), ButtonLooksOf(NameField));
  set.Save(Of(Button::CheckBox), CheckBoxLooks(false));
  set.Save(Of(Button::RadioBox), CheckBoxLooks(true));

  // Buttons no screen shows; start-up loads them all, so they exist.
  kit::Canvas spare(16, 16);
  // One 16 x 16 paper square is saved three times per spare, giving it the three looks every other
  // button has.
  spare.Fill(kit::RoundRect(1, 1, 15, 15, 3), Hex(look::SheetPaper));
  for (Button button : {Button::Spare3, Button::Spare7, Button::Spare11, Button::Spare13, Button::Spare16,
                        Button::Spare18}) {
    set.Save(Of(button), Looks({SoftPicture(spare), SoftPicture(spare), SoftPicture(spare)}));
  }
}
