/*
 * MakeContactSheet collects the rows to show (the sprite itself if it has frames, then each of its
 * sequences) and computes one bounding box over every frame of every row, so all cells share one
 * size and one zoom. From these it sizes the sheet, draws the title, then for each row a label and
 * for each frame a checkerboard cell from PlaceFrame with its index and the name from ActionName
 * underneath. Rows longer than MaxColumns wrap onto further lines. All text goes through the given
 * Lettering.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <vector>

#include "gfx/font_spec.h"

namespace {

constexpr std::uint32_t SheetColour = 0xFFFFFF;
constexpr std::uint32_t InkColour = 0x202020;
constexpr int Pad = 8;
constexpr int LabelHeight = 16;
constexpr int RowLabelWidth = 44;
constexpr int TitleHeight = 24;
constexpr int Checker = 4;
constexpr size_t MaxColumns = 12;  // longer sequences wrap

// The area that all frames cover once their offsets are applied.
struct Bounds {
  // Starting at 0..1 on both axes keeps the origin inside the box and makes it at least 1 x 1, so
  // the zoom division never divides by zero, even with no frames.
  int left = 0, top = 0, right = 1, bottom = 1;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
};

std::vector<const Sprite*> Rows(const Sprite& sprite) {
  std::vector<const Sprite*> rows;
  if (sprite.HasFrames()) rows.push_back(&sprite);
  for (const auto& sequence : sprite.sequences) rows.push_back(sequence.get());
  return rows;
}

Bounds FrameBounds(const std::vector<const Sprite*>& rows) {
  Bounds b;
  for (const Sprite* row : rows) {
    for (const auto& f : row->frames) {
      // Offsets may be negative, which stretches the box left or up past the origin.
      b.left = std::min(b.left, f->xOffset);
      b.top = std::min(b.top, f->yOffset);
      b.right = std::max(b.right, f->xOffset + f->Width());
      b.bottom = std::max(b.bottom, f->yOffset + f->Height());
    }
  }
  return b;
}

const char* ActionName(int action) {
  switch (action) {
    case Sprite::ActionNext: return "next";
    case Sprite::ActionStop: return "stop";
    case Sprite::ActionDie: return "die";
    case Sprite::ActionJump: return "jump";
    case Sprite::ActionJumpStop: return "jstop";
    case Sprite::ActionEvent: return "event";
    default: return "?";
  }
}

void Label(Lettering& lettering, Bitmap& sheet, const std::string& text, int x, int y, int size) {
  FontSpec font;
  font.textColor = InkColour;
  font.backColor = SheetColour;
  font.size = size;
  lettering.Draw(sheet, text, font, x, y + 1);
}

// The frame over a checkerboard at its offset, enlarged by zoom into the sheet.
void PlaceFrame(Bitmap& sheet, const Bitmap& frame, const Bounds& bounds, int zoom, int x, int y) {
  // Every cell has the shared box's size, so frames keep their positions relative to one another
  // across the whole sheet.
  Bitmap cell(bounds.Width(), bounds.Height());
  for (int row = 0; row < cell.Height(); ++row) {
    for (int col = 0; col < cell.Width(); ++col) {
      // Squares of Checker pixels alternate by the parity of row/4 + col/4: (0,0) is light, (0,4)
      // and (4,0) are dark, (4,4) is light again.
      cell.SetPixel(col, row, ((row / Checker + col / Checker) % 2) ? 0xC8C8C8 : 0xF4F4F4);
    }
  }
  // Shifted by the box's corner, so a frame at x offset -3 with bounds.left -3 lands in column 0.
  cell.Draw(&frame, frame.xOffset - bounds.left, frame.yOffset - bounds.top);
  for (int row = 0; row < cell.Height() * zoom; ++row) {
    for (int col = 0; col < cell.Width() * zoom; ++col) {
      // Nearest-neighbour enlargement: with zoom 3, sheet columns 6, 7 and 8 all read cell column
      // 2.
      sheet.SetPixel(x + col, y + row, cell.GetPixel(col / zoom, row / zoom));
    }
  }
}

}  // namespace

Bitmap MakeContactSheet(Lettering& lettering, const Sprite& sprite, const std::string& title) {
  const std::vector<const Sprite*> rows = Rows(sprite);
  const Bounds bounds = FrameBounds(rows);
  // 96 over the longer side, kept within 1 to 4: a 20 x 30 box gives 3, a 10 x 10 box gives 9 and
  // so 4, a 200-wide box gives 0 and so 1.
  const int zoom = std::clamp(96 / std::max(bounds.Width(), bounds.Height()), 1, 4);
  // A cell is at least 60 pixels wide before padding, whatever the zoom.
  const int cellW = std::max(bounds.Width() * zoom, 60) + Pad;
  const int cellH = bounds.Height() * zoom + LabelHeight + Pad;
  size_t columns = 1, lines = 0;
  for (const Sprite* row : rows) {
    columns = std::max(columns, std::min(row->frames.size(), MaxColumns));
    // Lines per row are rounded up and at least one: 25 frames need 3 lines, a row with no frames
    // still takes 1.
    lines += std::max<size_t>((row->frames.size() + MaxColumns - 1) / MaxColumns, 1);
  }

  // The sheet is never narrower than 320 pixels.
  const int width = std::max(RowLabelWidth + static_cast<int>(columns) * cellW + Pad, 320);
  const int height = TitleHeight + static_cast<int>(std::max<size_t>(lines, 1)) * cellH + Pad;
  Bitmap sheet;
  sheet.Allocate(width, height, SheetColour);
  Label(lettering, sheet,
        title + "  (" + std::to_string(bounds.Width()) + " x " + std::to_string(bounds.Height()) +
            (zoom > 1 ? ", shown x" + std::to_string(zoom) : "") + ")",
        Pad, 4, 10);
  size_t line = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    if (sprite.HasSequences())
      Label(lettering, sheet, "seq " + std::to_string(r), 4, TitleHeight + static_cast<int>(line) * cellH + 2, 8);
    const auto& frames = rows[r]->frames;
    for (size_t f = 0; f < frames.size(); ++f) {
      // Frame 12, 24 and so on start a new line; the increment after the loop moves past the row's
      // last line.
      if (f > 0 && f % MaxColumns == 0) ++line;
      const int top = TitleHeight + static_cast<int>(line) * cellH;
      const int left = RowLabelWidth + static_cast<int>(f % MaxColumns) * cellW;
      PlaceFrame(sheet, *frames[f], bounds, zoom, left, top);
      // The label sits just under the enlarged picture, inside the LabelHeight band of the cell.
      Label(lettering, sheet, std::to_string(f) + " " + ActionName(frames[f]->frameAction), left, top + bounds.Height() * zoom + 2,
            7);
    }
    ++line;
  }
  return sheet;
}
