/*
 * Builds word cards and buttons from them. Card paints a bordered bitmap with paper and stacks its
 * measured lines centred on it. TextButton makes three such cards, differing only in edge colour
 * and width, as a button's three looks.
 */
#include "gfx/text_card.h"

#include <algorithm>
#include <cstring>

FontSpec CardFont(int size, int style) {
  FontSpec font;
  font.textColor = CardInk;
  font.backColor = CardPaper;
  font.style = style;
  font.size = size;
  std::strncpy(font.face, "Times New Roman", sizeof font.face - 1);
  return font;
}

std::unique_ptr<Bitmap> Card(Lettering& lettering, int width, int height, std::uint32_t edge, int edgeWidth,
                             const std::vector<CardLine>& lines) {
  auto card = std::make_unique<Bitmap>();
  card->Allocate(width, height, edge);
  card->fillColor = CardPaper;
  // The fill leaves an edgeWidth border in the edge colour that Allocate gave the whole bitmap;
  // edgeWidth 0 leaves no border.
  card->Fill(Rect{edgeWidth, edgeWidth, width - edgeWidth, height - edgeWidth});
  std::vector<int> widths, heights;
  int total = 0;
  for (const CardLine& line : lines) {
    int w = 0, h = 0;
    lettering.Measure(line.text, line.font, w, h);
    widths.push_back(w);
    heights.push_back(h);
    total += h;
  }
  int y = (height - total) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Each line is centred across the card but never starts inside the left border.
    lettering.Draw(*card, lines[i].text, lines[i].font, std::max((width - widths[i]) / 2, edgeWidth), y);
    y += heights[i];
  }
  return card;
}

std::unique_ptr<Button> TextButton(Lettering& lettering, const std::string& label, int width, int height) {
  auto button = std::make_unique<Button>();
  const FontSpec font = CardFont(11, FontSpec::Bold);
  const std::pair<std::uint32_t, int> looks[] = {{CardEdge, 1}, {FocusEdge, 3}, {FocusEdge, 2}};
  for (const auto& [edge, edgeWidth] : looks) {
    button->NewSequence()->AddFrame(Card(lettering, width, height, edge, edgeWidth, {{label, font}}));
  }
  button->width = width;
  button->height = height;
  button->SetFrame(0, Button::LookNormal);
  return button;
}
