#include "gfx/rich_text.h"

#include <algorithm>
#include <cstring>

namespace {

FontSpec DefaultFont() {
  FontSpec spec;
  spec.textColor = 0x004129;
  spec.backColor = 0xFFFFFF;
  spec.style = FontSpec::Bold | FontSpec::Italic;
  spec.size = 14;
  std::strncpy(spec.face, "Times New Roman", sizeof spec.face - 1);
  return spec;
}

bool IsPlain(int mode) { return mode == RichText::PlainLeft || mode == RichText::PlainRight; }

constexpr int ShadowOffset = 2;
constexpr int PieceMargin = 5;   // room around a shadowed piece for overhanging glyphs
constexpr int ImageSlack = 5;    // the same at the right edge of the whole image
constexpr int TabGaps = 4;
constexpr int WordPadding = 2;   // each word claims this much more than it measures

}  // namespace

// A word of a markup line. Markup words take no room; a line break ends the input line.
struct RichText::Word {
  enum Kind { Text, Markup, Tab, LineBreak };
  Kind kind = Text;
  std::string text;
};

// What the markup words change as a line is read.
struct RichText::Style {
  int flags = 0;
  bool shadow = false;
  int mode = 0;
};

// The words [start, end) that make one output line and what they need.
struct RichText::LineFit {
  size_t end = 0;
  int used = 0;       // room claimed by the words, as the fitting counts it
  int measured = 0;   // the words' own widths
  int gaps = 1;       // gaps between the first and the last word, tabs counting four
  bool endsInputLine = false;
  int mode = 0;       // the alignment the line ended up with
};

namespace {

std::vector<std::string> SplitAtSpaces(const std::string& line) {
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t space = line.find(' '); space != std::string::npos; space = line.find(' ', from)) {
    parts.push_back(line.substr(from, space - from));
    from = space + 1;
  }
  parts.push_back(line.substr(from));
  return parts;
}

bool IsMarkup(const std::string& word) {
  static const char* const Words[] = {"~bold", "~italic", "~underline", "~normal", "~shadow",
                                       "~left", "~right", "~center", "~justify", "~newline"};
  return std::any_of(std::begin(Words), std::end(Words), [&](const char* w) { return word == w; });
}

}  // namespace

RichText::RichText(Lettering& lettering) : RichText(lettering, nullptr, 0, 0, 0, 0, "", MarkupLeft) {}

RichText::RichText(Lettering& lettering, const FontSpec* spec, int left, int top, int w, int h,
                   const std::string& text, int mode)
    : font(spec ? *spec : DefaultFont()), lettering_(lettering) {
  x = left;
  y = top;
  width = w;
  height = h;
  // The one frame is the text: it never animates.
  stopped = true;
  AppendText(text, mode, 0);
  cursorX = cursorY = pageCount = currentPage = 0;
}

void RichText::ClearText() {
  ClearImages();
  cursorX = cursorY = pageCount = currentPage = 0;
}

int RichText::PageBreaksFor(const std::string& text, int mode, int top) const {
  RichText probe(lettering_, &font, 0, 0, width, height, "", mode);
  probe.shadow = shadow;
  probe.firstLineIndent = firstLineIndent;
  probe.cursorX = cursorX;
  probe.cursorY = top;
  probe.AppendText(text, mode, -1);
  return probe.pageCount;
}

void RichText::PrepareImage() {
  const int imageWidth = width + ImageSlack;
  Bitmap* image = TextImage();
  if (!image) {
    const int w = width, h = height;
    AddFrame(std::make_unique<Bitmap>());
    // The image is wider than the block only to hold overhanging glyphs; the layout
    // keeps the block's own size.
    width = w, height = h;
    image = TextImage();
  }
  image->fillColor = font.backColor;
  if (image->Width() != imageWidth || image->Height() != height) {
    image->Allocate(imageWidth, height);
  } else if (cursorY == 0) {
    image->Fill();
  }
}

void RichText::AppendText(const std::string& text, int mode, int page) {
  visible = true;
  PrepareImage();
  int ignored = 0;
  lettering_.Measure(text, font, ignored, lineHeight_);
  lettering_.Measure(" ", font, spaceWidth_, ignored);

  int lineWidth = width - cursorX;
  Pen pen{cursorX, cursorY};
  const std::string all = text + "\n";
  for (size_t from = 0; from < all.size();) {
    const size_t lineEnd = all.find('\n', from);
    const std::string line = all.substr(from, lineEnd - from);
    from = lineEnd + 1;
    if (!IsPlain(mode)) {
      AppendMarkupLine(line, mode, page, lineWidth, pen);
    } else if (!AppendPlainLine(line, mode, page, lineWidth, pen)) {
      break;  // plain text does not flow onto a next page
    }
  }
  cursorX = pen.x;
  cursorY = pen.y;
  SetColorKeyAll(font.backColor);
}

bool RichText::AppendPlainLine(const std::string& line, int mode, int page, int lineWidth, Pen& pen) {
  if (currentPage == page) {
    const int left = mode == PlainRight ? std::max(lineWidth - Measure(line, font.style), 0) : 0;
    DrawPiece(line, left, pen.y);
  }
  pen.y += lineHeight_;
  if (pen.y < height) return true;
  PageBreak(pen);
  return false;
}

void RichText::PageBreak(Pen& pen) {
  ++pageCount;
  ++currentPage;
  pen.y = 0;
  pen.x = cursorX;
  cursorY = 0;
}

void RichText::AppendMarkupLine(const std::string& line, int& mode, int page, int lineWidth, Pen& pen) {
  std::vector<Word> words;
  for (std::string& part : SplitAtSpaces(line)) {
    const Word::Kind kind = IsMarkup(part) ? Word::Markup : (part == "\t" ? Word::Tab : Word::Text);
    words.push_back({kind, std::move(part)});
  }
  words.push_back({Word::LineBreak, ""});

  for (size_t next = 0; next < words.size();) {
    // The indent is a fixed width: justification stretches only the gaps after it.
    const int indent = next == 0 ? firstLineIndent : 0;
    const int room = lineWidth - indent;
    const LineFit fit = Fit(words, next, room, {font.style, shadow, mode});
    mode = fit.mode;
    if (pen.y + lineHeight_ >= height) PageBreak(pen);

    int gap = spaceWidth_;
    pen.x = cursorX + indent;
    if (mode == MarkupJustified && !fit.endsInputLine) {
      gap = std::max((room - fit.used) / fit.gaps + spaceWidth_, spaceWidth_);
    } else if (mode == MarkupCentred) {
      pen.x = std::max((lineWidth - fit.used) / 2, 0);
    } else if (mode == MarkupRight) {
      pen.x += std::max(room - (fit.measured + fit.gaps * gap), 0);
    }
    DrawLine(words, next, fit, gap, page, pen);
    pen.y += lineHeight_;
    next = fit.end;
  }
}

RichText::LineFit RichText::Fit(const std::vector<Word>& words, size_t start, int lineWidth,
                                Style style) const {
  LineFit fit;
  fit.end = start;
  fit.mode = style.mode;
  int sum = 0, units = 0;
  for (size_t i = start; i < words.size(); ++i) {
    const Word& word = words[i];
    if (word.kind == Word::Markup) {
      // Applied at once, so the words after it are measured in the new style.
      ApplyTo(word, style);
      if (word.text == "~newline") sum = 0;
      continue;
    }
    if (word.kind == Word::LineBreak) {
      fit.end = i + 1;
      fit.mode = style.mode;
      fit.endsInputLine = true;
      break;
    }
    const int own = word.kind == Word::Tab ? 0 : Measure(word.text, style.flags);
    const int claim = word.kind == Word::Tab ? TabGaps * spaceWidth_ : spaceWidth_ + own + WordPadding;
    // A word that would fill the line goes to the next one, unless the line is still empty.
    if (sum > 0 && sum + claim >= lineWidth) break;
    sum += claim;
    fit.used += claim;
    fit.measured += own;
    units += word.kind == Word::Tab ? TabGaps : 1;
    fit.end = i + 1;
    fit.mode = style.mode;
  }
  fit.gaps = std::max(units - 1, 1);
  return fit;
}

void RichText::DrawLine(const std::vector<Word>& words, size_t start, const LineFit& fit, int gap, int page,
                        Pen& pen) {
  for (size_t i = start; i < fit.end; ++i) {
    const Word& word = words[i];
    switch (word.kind) {
      case Word::Markup: {
        Style style{font.style, shadow, 0};
        ApplyTo(word, style);
        font.style = style.flags;
        shadow = style.shadow;
        if (word.text == "~newline") {
          pen.x = cursorX;
          pen.y += lineHeight_;
        }
        break;
      }
      case Word::LineBreak:
        // Stands for a space: nothing to see, but the cursor moves past it.
        pen.x += spaceWidth_ + spaceWidth_;
        break;
      case Word::Tab:
        pen.x += TabGaps * gap;
        break;
      case Word::Text:
        // Only a "~newline" in the line can have brought the pen down to the foot of the
        // block; the words after it go to the next page rather than being cut off.
        if (!word.text.empty() && pen.y + lineHeight_ >= height) PageBreak(pen);
        if (currentPage == page) DrawPiece(word.text, pen.x, pen.y);
        pen.x += Measure(word.text, font.style) + gap;
        break;
    }
  }
}

void RichText::ApplyTo(const Word& word, Style& style) const {
  const std::string& w = word.text;
  if (w == "~bold") style.flags |= FontSpec::Bold;
  else if (w == "~italic") style.flags |= FontSpec::Italic;
  else if (w == "~underline") style.flags |= FontSpec::Underline;
  else if (w == "~normal") style.flags = 0;
  else if (w == "~shadow") style.shadow = !style.shadow;
  else if (w == "~left") style.mode = MarkupLeft;
  else if (w == "~right") style.mode = MarkupRight;
  else if (w == "~center") style.mode = MarkupCentred;
  else if (w == "~justify") style.mode = MarkupJustified;
}

int RichText::Measure(const std::string& text, int flags) const {
  if (text.empty()) return 0;
  FontSpec styled = font;
  styled.style = flags;
  int w = 0, h = 0;
  lettering_.Measure(text, styled, w, h);
  return w;
}

void RichText::DrawPiece(const std::string& text, int left, int top) {
  if (text.empty()) return;
  Bitmap& image = *TextImage();
  if (!shadow) {
    lettering_.Draw(image, text, font, left, top);
    return;
  }
  FontSpec black = font;
  black.textColor = 0;
  lettering_.Draw(image, text, black, left + ShadowOffset, top + ShadowOffset);
  // The coloured glyphs go through a keyed piece, so that their background does not
  // wipe out the shadow they overlap.
  int w = 0, h = 0;
  lettering_.Measure(text, font, w, h);
  Bitmap piece;
  piece.Allocate(w + PieceMargin, h + PieceMargin, font.backColor);
  lettering_.Draw(piece, text, font, 0, 0);
  piece.SetColorKey(font.backColor);
  image.Draw(&piece, left, top);
}
