#pragma once
#include <string>
#include <vector>

#include "gfx/font_spec.h"
#include "gfx/lettering.h"
#include "gfx/sprite.h"

// A block of laid-out text: its one frame is an image of the text, keyed on the
// font's background colour so that only the glyphs (and shadows) show. Text comes as
// plain lines or with markup words ("~bold", "~center", "~newline" ...), is wrapped
// to the block's width and broken into pages at its height, and each AppendText
// continues from where the previous one stopped.
class RichText : public Sprite {
public:
  enum Mode : int { MarkupLeft = 0, MarkupJustified = 1, MarkupCentred = 2, PlainLeft = 3,
                    MarkupRight = 4, PlainRight = 5 };

  // An empty block of size 0 in the default font; screens configure it before appending.
  explicit RichText(Lettering& lettering);
  // A null font takes the default one.
  RichText(Lettering& lettering, const FontSpec* font, int x, int y, int width, int height,
           const std::string& text, int mode);

  // Lays out the text from the cursor on; only the lines that fall on `page` are drawn.
  void AppendText(const std::string& text, int mode, int page);
  // Drops the image and starts again at the top of page 0.
  void ClearText();
  // The page breaks the text would need if appended from the cursor's x and from
  // `top`; nothing is drawn and the block stays as it is.
  int PageBreaksFor(const std::string& text, int mode, int top) const;
  // The image the text is drawn into; null before the first AppendText.
  Bitmap* TextImage() { return frames.empty() ? nullptr : frames.back().get(); }

  FontSpec font;
  bool shadow = false;
  // Markup text only: how much further right than the cursor's x the first line of each
  // input line starts (a paragraph's indent). Centred lines ignore it.
  int firstLineIndent = 0;
  int cursorX = 0, cursorY = 0;  // where the next AppendText continues
  int pageCount = 0, currentPage = 0;

private:
  struct Word;
  struct Style;
  struct LineFit;
  struct Pen {
    int x = 0, y = 0;
  };

  // Makes or resizes the text image, and clears it at the top of a page.
  void PrepareImage();
  // False once the text has filled the block: plain text does not flow onto a next page.
  bool AppendPlainLine(const std::string& line, int mode, int page, int lineWidth, Pen& pen);
  // May change the mode: alignment words stay in force for the lines after them.
  void AppendMarkupLine(const std::string& line, int& mode, int page, int lineWidth, Pen& pen);
  LineFit Fit(const std::vector<Word>& words, size_t start, int lineWidth, Style style) const;
  // Draws the words of one output line when it falls on `page`.
  void DrawLine(const std::vector<Word>& words, size_t start, const LineFit& fit, int gap, int page, Pen& pen);
  void PageBreak(Pen& pen);
  void ApplyTo(const Word& word, Style& style) const;
  int Measure(const std::string& text, int styleFlags) const;
  // Draws one piece of text at (x, y) of the image, with its shadow when the shadow is on.
  void DrawPiece(const std::string& text, int x, int y);

  Lettering& lettering_;
  int lineHeight_ = 0, spaceWidth_ = 0;
};
