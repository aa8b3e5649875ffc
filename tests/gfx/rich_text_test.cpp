/*
 * Checks how RichText lays out and draws words: markup words that switch style or alignment, plain
 * left and right lines, wrapping and justification, first-line indents, shadows and pages. Most
 * tests build a reference image with Expected, drawing each expected word with the same Lettering
 * on a paper-coloured bitmap, and require Differences against the block's TextImage to be zero.
 * Width and Height measure text in the fixture's font, so every position follows the font rather
 * than fixed pixel counts.
 */
#include "gfx/rich_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "support/headless.h"

namespace {

constexpr std::uint32_t Ink = 0xC00000;
constexpr std::uint32_t Paper = 0xFFFFFF;

class RichTextTest : public HeadlessTest {
protected:
  // A 12-point Arial in Ink on Paper with no style; every block and reference draws with it.
  void SetUp() override {
    HeadlessTest::SetUp();
    font.textColor = Ink;
    font.backColor = Paper;
    font.style = 0;
    font.size = 12;
    std::strncpy(font.face, "Arial", sizeof font.face - 1);
  }

  // A block of the given size at the origin, starting with no text.
  RichText Block(int width, int height) { return RichText(lettering, &font, 0, 0, width, height, "", 0); }

  int Width(const std::string& text, int style = 0) {
    FontSpec styled = font;
    styled.style = style;
    int w = 0, h = 0;
    // Measure fills both sizes and only the width is kept; the tests use Height as the step
    // between lines.
    lettering.Measure(text, styled, w, h);
    return w;
  }
  int Height(const std::string& text) {
    int w = 0, h = 0;
    lettering.Measure(text, font, w, h);
    return h;
  }

  // What the block's image should hold: paper with the given pieces drawn on it.
  struct Piece {
    std::string text;
    int x, y, style;
  };
  Bitmap Expected(const RichText& block, std::initializer_list<Piece> pieces) {
    Bitmap image;
    // Five pixels wider than the block. Differences returns -1 on any size mismatch, so a zero
    // there also proves that TextImage has this size.
    image.Allocate(block.width + 5, block.height, Paper);
    for (const Piece& p : pieces) {
      FontSpec styled = font;
      styled.style = p.style;
      lettering.Draw(image, p.text, styled, p.x, p.y);
    }
    return image;
  }

  Lettering lettering{*machine};

  static int Differences(const Bitmap& a, const Bitmap& b) {
    // -1 marks differing sizes, which no test accepts as a match.
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    int count = 0;
    for (int y = 0; y < a.Height(); ++y)
      for (int x = 0; x < a.Width(); ++x) count += a.GetPixel(x, y) != b.GetPixel(x, y);
    return count;
  }

  // Guards the comparisons, since a reference with no ink would match an empty block too.
  static bool HasInk(const Bitmap& image) {
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.GetPixel(x, y) != Paper) return true;
    return false;
  }

  FontSpec font;
};

TEST_F(RichTextTest, MarkupWordsChangeTheStyleAndTakeNoRoom) {
  RichText block = Block(300, 40);
  block.AppendText("~bold Hello ~normal world", RichText::MarkupLeft, 0);
  const int space = Width(" ");
  // Markup words take no room, so world starts one space after the bold width of Hello.
  const Bitmap expected = Expected(block, {{"Hello", 0, 0, FontSpec::Bold},
                                            {"world", Width("Hello", FontSpec::Bold) + space, 0, 0}});
  ASSERT_TRUE(HasInk(expected));
  EXPECT_EQ(Differences(*block.TextImage(), expected), 0);
  EXPECT_EQ(block.font.style, 0) << "the style stays as the markup left it";
  EXPECT_EQ(block.TextImage()->colorKey, Paper) << "only the glyphs show";
}

TEST_F(RichTextTest, PlainLinesStackOneLineHeightApartLeftOrRight) {
  const std::string text = "ab\nlonger line";
  const int h = Height(text);
  struct Case {
    int mode;
    int firstX, secondX;
  } cases[] = {
      {RichText::PlainLeft, 0, 0},
      {RichText::PlainRight, 200 - Width("ab"), 200 - Width("longer line")},
  };
  for (const Case& c : cases) {
    RichText block = Block(200, 60);
    block.AppendText(text, c.mode, 0);
    const Bitmap expected = Expected(block, {{"ab", c.firstX, 0, 0}, {"longer line", c.secondX, h, 0}});
    EXPECT_EQ(Differences(*block.TextImage(), expected), 0) << "mode " << c.mode;
    // The cursor ends below the last line, two line heights down.
    EXPECT_EQ(block.cursorY, 2 * h) << "mode " << c.mode;
  }
}

TEST_F(RichTextTest, PlainTextIsCutAtTheFootOfTheBlock) {
  const int h = Height("a\nb\nc");
  RichText block = Block(100, 2 * h);
  // Only two lines fit in a block 2h tall, so the third line, c, is not drawn.
  block.AppendText("a\nb\nc", RichText::PlainLeft, 0);
  EXPECT_EQ(block.pageCount, 1);
  EXPECT_EQ(Differences(*block.TextImage(), Expected(block, {{"a", 0, 0, 0}, {"b", 0, h, 0}})), 0);
}

TEST_F(RichTextTest, ShadowLiesTwoPixelsRightAndDownOfTheGlyphs) {
  RichText block = Block(200, 40);
  block.shadow = true;
  block.AppendText("HI", RichText::MarkupLeft, 0);
  const Bitmap& image = *block.TextImage();
  // Ink is the font colour; the shadow is drawn in black, 0.
  auto isInk = [](std::uint32_t c) { return c == Ink; };
  auto isShadow = [](std::uint32_t c) { return c == 0; };
  int inkRight = -1, inkBottom = -1, shadowRight = -1, shadowBottom = -1;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const std::uint32_t c = image.GetPixel(x, y);
      if (isInk(c)) inkRight = std::max(inkRight, x), inkBottom = std::max(inkBottom, y);
      if (isShadow(c)) shadowRight = std::max(shadowRight, x), shadowBottom = std::max(shadowBottom, y);
    }
  }
  ASSERT_GE(inkRight, 0);
  // Comparing the rightmost and lowest pixels of each puts the shadow two pixels right of and
  // below the glyphs.
  EXPECT_EQ(shadowRight, inkRight + 2);
  EXPECT_EQ(shadowBottom, inkBottom + 2);
}

TEST_F(RichTextTest, LaterPagesAreLaidOutButDrawnOnlyWhenAskedFor) {
  const std::string text = "one\ntwo\nthree\nfour";
  const int h = Height(text);
  // Three and a half line heights, so the fourth line does not fit and goes to page 1.
  RichText block = Block(200, 3 * h + h / 2);  // room for three lines
  block.AppendText(text, RichText::MarkupLeft, 0);
  EXPECT_EQ(block.pageCount, 1);
  EXPECT_EQ(Differences(*block.TextImage(),
                        Expected(block, {{"one", 0, 0, 0}, {"two", 0, h, 0}, {"three", 0, 2 * h, 0}})),
            0);

  block.ClearText();
  // The last argument picks the page to draw; page 1 draws four at the top of the block.
  block.AppendText(text, RichText::MarkupLeft, 1);
  EXPECT_EQ(Differences(*block.TextImage(), Expected(block, {{"four", 0, 0, 0}})), 0);
  EXPECT_EQ(block.currentPage, 1);

  block.ClearText();
  block.AppendText(text, RichText::MarkupLeft, 2);
  // Asking for a page past the text leaves the image blank paper.
  EXPECT_FALSE(HasInk(*block.TextImage())) << "there is no page 2";
}

TEST_F(RichTextTest, WordsAfterANewlineWordAtTheFootGoToTheNextPage) {
  const std::string text = "one ~newline two ~newline three";
  const int h = Height(text);
  // After one and two there is no room for a third line, so three opens page 1.
  RichText block = Block(200, 2 * h + h / 2);  // room for two lines
  block.AppendText(text, RichText::MarkupLeft, 0);
  EXPECT_EQ(block.pageCount, 1);
  EXPECT_EQ(Differences(*block.TextImage(), Expected(block, {{"one", 0, 0, 0}, {"two", 0, h, 0}})), 0);

  block.ClearText();
  block.AppendText(text, RichText::MarkupLeft, 1);
  EXPECT_EQ(Differences(*block.TextImage(), Expected(block, {{"three", 0, 0, 0}})), 0);
}

TEST_F(RichTextTest, NextAppendContinuesAtTheCursor) {
  RichText block = Block(300, 60);
  block.AppendText("Hello", RichText::MarkupLeft, 0);
  const int space = Width(" ");
  // The word, its gap, and the line's end, which counts as a space.
  EXPECT_EQ(block.cursorX, Width("Hello") + 3 * space);
  EXPECT_EQ(block.cursorY, Height("Hello"));
  // The second append starts exactly at the saved cursor, here on the line under Hello.
  const int x = block.cursorX, y = block.cursorY;
  block.AppendText("world", RichText::MarkupLeft, 0);
  EXPECT_EQ(Differences(*block.TextImage(), Expected(block, {{"Hello", 0, 0, 0}, {"world", x, y, 0}})), 0);
}

TEST_F(RichTextTest, WordsWrapWithinTheWidthAndJustifiedLinesReachTheRightEdge) {
  const std::string text = "the quick brown fox jumps over the lazy dog and runs";
  for (int mode : {RichText::MarkupLeft, RichText::MarkupJustified}) {
    RichText block = Block(150, 200);
    block.AppendText(text, mode, 0);
    const Bitmap& image = *block.TextImage();
    const int h = Height(text);
    EXPECT_GE(block.cursorY, 3 * h) << "mode " << mode << ": wrapped onto several lines";
    int firstLineRight = -1;
    // Rows 0 to h - 2 hold only the first line's glyphs.
    for (int y = 0; y < h - 1; ++y)
      for (int x = 0; x < image.Width(); ++x)
        if (image.GetPixel(x, y) != Paper) firstLineRight = std::max(firstLineRight, x);
    EXPECT_LT(firstLineRight, 150) << "mode " << mode;
    if (mode == RichText::MarkupJustified) {
      // Justified, the first line is stretched almost to the block's right edge; left-aligned, it
      // need only stay inside it.
      EXPECT_GT(firstLineRight, 150 - 2 * Width(" ") - 12);
    }
  }
}

// A paragraph's indent is a fixed width from the cursor, on the first line of each input
// line only, and that line has the less room for it; justified lines keep it unstretched.
TEST_F(RichTextTest, TheFirstLineIndentStartsEachInputLineAndNarrowsOnlyThatLine) {
  const int space = Width(" ");
  RichText block = Block(300, 100);
  block.firstLineIndent = 20;
  block.cursorX = 10;
  block.AppendText("one two\nthree", RichText::MarkupLeft, 0);
  const int h = Height("one");
  // The indent adds to the cursor, so 10 + 20 puts the first word of each input line at 30,
  // including three after the newline.
  EXPECT_EQ(Differences(*block.TextImage(),
                        Expected(block, {{"one", 30, 0, 0}, {"two", 30 + Width("one") + space, 0, 0}, {"three", 30, h, 0}})),
            0);

  // Just too narrow for both words after the indent, wide enough without it.
  const int width = 30 + (space + Width("one") + 2) + (space + Width("two") + 2) - 1;
  // Each word needs a space, its width and two pixels more. One pixel short after the indent, two
  // wraps to the cursor's x of 10, not the indented 30, in both modes.
  for (const int mode : {RichText::MarkupLeft, RichText::MarkupJustified}) {
    RichText wrapped = Block(width, 100);
    wrapped.firstLineIndent = 20;
    wrapped.cursorX = 10;
    wrapped.AppendText("one two", mode, 0);
    EXPECT_EQ(Differences(*wrapped.TextImage(), Expected(wrapped, {{"one", 30, 0, 0}, {"two", 10, h, 0}})), 0)
        << "mode " << mode;
  }
}

// Screens ask before appending whether a paragraph would run over the page's foot.
TEST_F(RichTextTest, PageBreaksForCountsTheBreaksFromAGivenTopAndDrawsNothing) {
  const int h = Height("one");
  RichText block = Block(300, 3 * h + 1);
  block.AppendText("", RichText::MarkupLeft, 0);
  EXPECT_EQ(block.PageBreaksFor("one\ntwo", RichText::MarkupLeft, 0), 0);
  // From a top at 2h the second line would cross the foot at 3h + 1, which counts as one break.
  // From 0 both lines fit.
  EXPECT_EQ(block.PageBreaksFor("one\ntwo", RichText::MarkupLeft, 2 * h), 1);
  // Counting changes neither the page count nor the image.
  EXPECT_EQ(block.pageCount, 0);
  EXPECT_EQ(Differences(*block.TextImage(), Expected(block, {})), 0);
}

// A line continuing at a cursor has only the room right of it, but is placed from the
// block's left edge: the cursor does not push it further right.
TEST_F(RichTextTest, CentredLineHasEqualMarginsAndAlignmentWordsSetTheirLine) {
  const int used = Width(" ") + Width("mid") + 2;
  for (const int cursor : {0, 60}) {
    RichText block = Block(200, 40);
    block.cursorX = cursor;
    block.AppendText("~center mid", RichText::MarkupLeft, 0);
    // A line takes a space, the word and two pixels, and the margins split the room right of the
    // cursor. With the cursor at 60, mid starts at (140 - used) / 2, measured from the block's
    // left edge.
    const int x = (200 - cursor - used) / 2;
    EXPECT_EQ(Differences(*block.TextImage(), Expected(block, {{"mid", x, 0, 0}})), 0) << cursor;
  }
}

}  // namespace
