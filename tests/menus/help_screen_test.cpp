/*
 * Tests HelpScreen: turning pages by keys, page buttons and the mouse wheel, the page label, the
 * left margin, where the blot and bonus pictures fall in the text, the results the help gives when
 * it closes, and that a missing picture file stops the build. SetUp writes two picture files into
 * the test game directory, giving each frame its own solid colour, so any pixel in a page image
 * names the frame it came from. It installs frame and button images at the game's sizes, then
 * shows a Below screen that records what the help reports on closing. The helpers read the current
 * page's text image to find pictures and ink.
 */
#include "menus/help_screen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gfx/look_sprites.h"
#include "menus/help_text.h"
#include "menus/stand_in_pictures.h"
#include "platform/platform.h"
#include "support/game_dir.h"
#include "shell/start_failure.h"

namespace {

// Help pictures in solid colours that the text's ink never takes.
constexpr std::uint32_t BlotColour = 0x10F000, BonusColour = 0x20F000;
constexpr int BlotFrames = 5, BonusFrames = 18, EmptyBonusLine = 9;
// Pixels of this colour in a text image are background, not ink.
constexpr std::uint32_t TextKey = 0xE6E6E6;  // the help text's background: the sheet's colour

// The screen below the help: notes what the help reported when it closed.
class Below : public Screen {
public:
  using Screen::Screen;
  // Records each closing child and its result in order, so the test can compare the whole
  // sequence.
  void OnChildClosed(Screen* child, int result) override { closed.emplace_back(child, result); }
  std::vector<std::pair<Screen*, int>> closed;
};

class HelpScreenTest : public GameDirTest {
protected:
  // The picture files are written before any HelpScreen is built, because Build loads them. The
  // Below screen is shown so the help has a screen to return to.
  void SetUp() override {
    GameDirTest::SetUp();
    WriteIcons("bghb", BlotFrames, BlotColour, 32);
    WriteIcons("bgb", BonusFrames, BonusColour, 26);
    window = std::make_unique<TestWindow>(*machine);
    InstallPictures(window->sharedImages);
    below = std::make_unique<Below>(*window, 0, 0, 800, 580);
    below->Show();
  }
  void TearDown() override {
    help.reset();
    GameDirTest::TearDown();
  }

  // The frame, title and buttons at the sizes the game's own pictures have.
  static void InstallPictures(SharedImages& images) {
    // Indices into the shared backgrounds, each paired with the size of the game's own image.
    const BackgroundSize backgrounds[] = {
        {0, {64, 64}},   {1, {22, 511}},   {2, {323, 24}},  {3, {24, 511}},  {4, {323, 26}}, {21, {220, 54}},
        {35, {64, 64}}, {36, {22, 511}}, {37, {550, 24}}, {38, {24, 511}}, {39, {550, 26}}};
    InstallBackgrounds(images, backgrounds);
    // Button 12 is 86 wide and buttons 19 and 20 are 30 wide, all 30 high.
    for (int index : {12, 19, 20}) images.buttons[index] = MakeControl<Button>(3, index == 12 ? 86 : 30, 30);
  }

  // clp/<name>.clp: one sequence of `count` square frames, frame i in colour + i.
  static void WriteIcons(const std::string& name, int count, std::uint32_t colour, int size) {
    // Frame i fills its whole square with colour + i, and 0xFF00FF is the frame's key colour.
    ClpWriter writer;
    std::vector<int> images;
    for (int i = 0; i < count; ++i) {
      Bitmap image;
      image.Allocate(size, size, colour + i);
      images.push_back(writer.AddImage(image));
    }
    writer.NewSequence();
    for (int image : images) writer.AddFrame({.image = image, .key = 0xFF00FF});
    writer.Save("clp/" + name + ".clp");
  }

  void Open() {
    help = std::make_unique<HelpScreen>(*window, 75, 10, 550, 561);
    help->Build();
    help->Show();
  }

  // The pictures drawn into the text of the page shown, by their top-left corner:
  // blot frames as 0 to 4, bonus frames as 100 + i.
  std::map<int, std::pair<int, int>> PicturesShown() const {
    // The scan runs row by row from the top-left. emplace keeps the first pixel found for each
    // picture, which for a solid square is its top-left corner.
    std::map<int, std::pair<int, int>> found;
    const Bitmap& image = *help->TextBlock()->TextImage();
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const int picture = Picture(image.GetPixel(x, y));
        if (picture >= 0) found.emplace(picture, std::make_pair(x, y));
      }
    }
    return found;
  }
  // Maps a pixel's colour back to its frame, or -1 for text and background. The two colour ranges
  // do not overlap.
  static int Picture(std::uint32_t c) {
    if (c >= BlotColour && c < BlotColour + BlotFrames) return static_cast<int>(c - BlotColour);
    if (c >= BonusColour && c < BonusColour + BonusFrames) return 100 + static_cast<int>(c - BonusColour);
    return -1;
  }
  // Text right of the picture's column, level with its top.
  bool TextBeside(int pictureRight, int top) const {
    // Looks for ink in the ten rows from the picture's top, right of its column, skipping
    // background and picture pixels.
    const Bitmap& image = *help->TextBlock()->TextImage();
    for (int y = top; y < top + 10; ++y)
      for (int x = pictureRight; x < image.Width(); ++x)
        if (image.GetPixel(x, y) != TextKey && Picture(image.GetPixel(x, y)) < 0) return true;
    return false;
  }

  void Key(int key) { help->OnKeyDown(key, 0); }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<Below> below;
  std::unique_ptr<HelpScreen> help;
};

// The lambda keeps only the lines that end in '\n'.
TEST(HelpTextTest, TheListsHaveALineForEveryPicture) {
  auto lines = [](const std::string& list) {
    std::vector<std::string> split;
    for (size_t from = 0, end; (end = list.find('\n', from)) != std::string::npos; from = end + 1)
      split.push_back(list.substr(from, end - from));
    return split;
  };
  EXPECT_EQ(lines(HelpBlotList).size(), 5u);
  const std::vector<std::string> bonuses = lines(HelpBonusList);
  ASSERT_EQ(bonuses.size(), 18u);
  for (size_t i = 0; i < bonuses.size(); ++i) {
    EXPECT_EQ(bonuses[i].empty(), i == EmptyBonusLine) << "line " << i;
  }
}

// An underline broken at the spaces of a name reads as several names.
TEST(HelpTextTest, EveryUnderlinedNameIsOneWord) {
  // The name is the text between "~underline " and the next " ~normal". A space inside it fails
  // the test, and a missing " ~normal" stops it.
  for (const std::string text : {HelpBonusList, HelpControls}) {
    for (size_t at = text.find("~underline "); at != std::string::npos; at = text.find("~underline ", at + 1)) {
      const size_t from = at + std::strlen("~underline "), end = text.find(" ~normal", from);
      ASSERT_NE(end, std::string::npos);
      EXPECT_EQ(text.substr(from, end - from).find(' '), std::string::npos) << text.substr(from, end - from);
    }
  }
}

// The controls page names the keys the player moved, and nothing while none moved.
TEST_F(HelpScreenTest, TheControlsPageNamesTheKeysThePlayerMoved) {
  // MovedKeysWords is empty with no key map and with an empty one. With moved keys, only Launch
  // and Pause are named, in that order.
  Open();
  KeyNames keys;
  EXPECT_EQ(help->MovedKeysWords(), "") << "no game screen";
  help->playKeys = &keys;
  EXPECT_EQ(help->MovedKeysWords(), "");
  keys = {{"Pause", "P"}, {"Launch", "X"}, {"Teleport", "T"}};
  EXPECT_NE(help->MovedKeysWords().find("these keys from the ones above: Launch: X, Pause: P."), std::string::npos)
      << help->MovedKeysWords();
  // Showing again lays the page out with the words, so the page count may grow but must not
  // shrink.
  const int pages = help->LastPage();
  help->Show();
  EXPECT_GE(help->LastPage(), pages) << "laid out with the words";
  // The key map is local to this test, so the pointer is cleared before the map goes.
  help->playKeys = nullptr;
}

// LastPage counts from zero and the label from one, so a last page of n reads "of n + 1".
TEST_F(HelpScreenTest, ThePageNumberStandsBesideTheCloseButton) {
  Open();
  const std::string pages = std::to_string(help->LastPage() + 1);
  EXPECT_EQ(help->PageLabel(), "Page 1 of " + pages);
  Key(platform::KeyDown);
  EXPECT_EQ(help->PageLabel(), "Page 2 of " + pages);

  // The number must fit left of the close button, within its height.
  RichText& number = *help->PageNumber();
  const Sprite& close = *help->AcceptButton();
  EXPECT_TRUE(number.visible);
  EXPECT_LE(number.x + number.width, close.x);
  EXPECT_GE(number.y, close.y);
  EXPECT_LE(number.y + number.height, close.y + close.height);
  const Bitmap& image = *number.TextImage();
  int ink = 0, shown = 0;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < number.width; ++x) {
      const std::uint32_t c = image.GetPixel(x, y);
      if (c == TextKey) continue;
      ++ink;
      // Window pixels are compared with the label's image, counting only ink, so the window is
      // shown to be redrawn with the new number.
      shown += machine->WindowPixel(help->Left() + static_cast<int>(number.x) + x,
                                    help->Top() + static_cast<int>(number.y) + y) == c;
    }
  }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(shown, ink) << "the window shows the new number at once";
}

// The prose keeps one left margin from the first page to the controls on the last; the
// lists' lines stand right of their pictures, further in.
TEST_F(HelpScreenTest, EveryPageHasTheSameLeftMargin) {
  // Each page's leftmost ink pixel that is not part of a picture is found. The first page sets the
  // margin, and no page may go further left.
  Open();
  std::vector<int> leftmost;
  for (int page = 0; page <= help->LastPage(); ++page) {
    const Bitmap& image = *help->TextBlock()->TextImage();
    int left = image.Width();
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < left; ++x) {
        const std::uint32_t c = image.GetPixel(x, y);
        if (c != TextKey && Picture(c) < 0) left = x;
      }
    }
    leftmost.push_back(left);
    // On the last page this key does not turn the page, so the loop ends there.
    Key(platform::KeyDown);
  }
  const int margin = leftmost.front();
  EXPECT_EQ(leftmost.back(), margin) << "the controls' page";
  for (size_t page = 0; page < leftmost.size(); ++page) EXPECT_GE(leftmost[page], margin) << "page " << page;
}

// Up and PageUp on the first page and Down and PageDown on the last do nothing. The back button
// hides on the first page and the forward button on the last.
TEST_F(HelpScreenTest, PageKeysStopAtTheFirstAndLastPage) {
  Open();
  ASSERT_GE(help->LastPage(), 2) << "the text needs several pages";
  EXPECT_EQ(help->CurrentPage(), 0);
  EXPECT_FALSE(help->PageBackButton()->visible);
  EXPECT_TRUE(help->PageForwardButton()->visible);
  Key(platform::KeyUp);
  Key(platform::KeyPageUp);
  EXPECT_EQ(help->CurrentPage(), 0);

  for (int page = 1; page <= help->LastPage(); ++page) {
    // The loop alternates Down and PageDown, so both keys are checked to turn one page.
    Key(page % 2 ? platform::KeyDown : platform::KeyPageDown);
    EXPECT_EQ(help->CurrentPage(), page);
    EXPECT_TRUE(help->PageBackButton()->visible);
  }
  EXPECT_FALSE(help->PageForwardButton()->visible);
  Key(platform::KeyDown);
  Key(platform::KeyPageDown);
  EXPECT_EQ(help->CurrentPage(), help->LastPage());

  Key(platform::KeyPageUp);
  EXPECT_EQ(help->CurrentPage(), help->LastPage() - 1);
  EXPECT_TRUE(help->PageForwardButton()->visible);
  EXPECT_EQ(window->CurrentScreen(), help.get()) << "page keys leave the help open";
}

// Clicks land at a button's centre, moved into window coordinates by the help's Left and Top.
TEST_F(HelpScreenTest, PageButtonsTurnThePagesAndTheWindowShowsTheNewPageAtOnce) {
  Open();
  const auto click = [&](const Sprite& button) {
    const int x = help->Left() + static_cast<int>(button.x) + button.width / 2;
    const int y = help->Top() + static_cast<int>(button.y) + button.height / 2;
    help->OnLButtonDown(x, y);
    help->OnLButtonUp(x, y);
  };
  click(*help->PageForwardButton());
  click(*help->PageForwardButton());
  EXPECT_EQ(help->CurrentPage(), 2);
  click(*help->PageBackButton());
  EXPECT_EQ(help->CurrentPage(), 1);

  // The window shows this page's text as soon as the page turned.
  RichText& text = *help->TextBlock();
  // Every ink pixel of the new page's text image must match the window, so the page turn redraws
  // at once.
  const Bitmap& image = *text.TextImage();
  int ink = 0, wrong = 0;
  for (int y = 0; y < text.height; ++y) {
    for (int x = 0; x < text.width; ++x) {
      const std::uint32_t c = image.GetPixel(x, y);
      if (c == TextKey) continue;
      ++ink;
      const int windowX = help->Left() + static_cast<int>(text.x) + x;
      const int windowY = help->Top() + static_cast<int>(text.y) + y;
      wrong += machine->WindowPixel(windowX, windowY) != c;
    }
  }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(wrong, 0);
}

// Each picture must appear on exactly one page with text level with it, except the one for the
// empty bonus line, which appears on none.
TEST_F(HelpScreenTest, EveryPictureStandsOnOnePageBesideItsLine) {
  Open();
  std::map<int, int> pagesShowing;
  for (int page = 0; page <= help->LastPage(); ++page) {
    for (const auto& [picture, corner] : PicturesShown()) {
      ++pagesShowing[picture];
      // These sizes match the square sizes WriteIcons used for the two files.
      const int size = picture < 100 ? 32 : 26;
      EXPECT_TRUE(TextBeside(corner.first + size, corner.second)) << "picture " << picture << " on page " << page;
    }
    Key(platform::KeyDown);
  }
  for (int i = 0; i < BlotFrames; ++i) EXPECT_EQ(pagesShowing[i], 1) << "blot picture " << i;
  for (int i = 0; i < BonusFrames; ++i) {
    EXPECT_EQ(pagesShowing[100 + i], i == EmptyBonusLine ? 0 : 1) << "bonus picture " << i;
  }
}

// A positive wheel step turns back and a negative one forward. From the last page, +2 goes back
// just one page.
TEST_F(HelpScreenTest, TheWheelTurnsPagesAndTheControlsHaveTheLastPageToThemselves) {
  Open();
  help->OnMouseWheel(1);
  EXPECT_EQ(help->CurrentPage(), 0) << "nothing before the first page";
  help->OnMouseWheel(-1);
  EXPECT_EQ(help->CurrentPage(), 1);
  // At most 20 steps, so a page that never turns ends the loop instead of spinning.
  for (int i = 0; i < 20 && help->CurrentPage() < help->LastPage(); ++i) help->OnMouseWheel(-1);
  ASSERT_EQ(help->CurrentPage(), help->LastPage());
  EXPECT_TRUE(PicturesShown().empty());
  // Ink in the first ten rows from the left edge means the controls start at the top of their
  // page.
  EXPECT_TRUE(TextBeside(0, 0)) << "the controls begin at the top of their page";
  help->OnMouseWheel(-3);
  EXPECT_EQ(help->CurrentPage(), help->LastPage());
  help->OnMouseWheel(2);
  EXPECT_EQ(help->CurrentPage(), help->LastPage() - 1);
}

// After Escape closes it, showing the help again returns it to page 0 with the first page's
// pictures and buttons.
TEST_F(HelpScreenTest, OpeningAgainStartsAtTheFirstPage) {
  Open();
  const auto firstPage = PicturesShown();
  Key(platform::KeyDown);
  Key(platform::KeyDown);
  ASSERT_EQ(help->CurrentPage(), 2);
  Key(platform::KeyEscape);
  help->Show();
  EXPECT_EQ(help->CurrentPage(), 0);
  EXPECT_FALSE(help->PageBackButton()->visible);
  EXPECT_TRUE(help->PageForwardButton()->visible);
  EXPECT_EQ(PicturesShown(), firstPage);
}

// Below records the results in order: Enter gives 0, Escape gives 1, and the close button gives 0.
// Show reopens the help between the tries.
TEST_F(HelpScreenTest, EnterAndTheCloseButtonGiveZeroAndEscapeOne) {
  Open();
  Key(platform::KeyEnter);
  EXPECT_EQ(window->CurrentScreen(), below.get());
  help->Show();
  Key(platform::KeyEscape);
  help->Show();
  const Sprite& close = *help->AcceptButton();
  const int x = help->Left() + static_cast<int>(close.x) + close.width / 2;
  const int y = help->Top() + static_cast<int>(close.y) + close.height / 2;
  help->OnLButtonDown(x, y);
  help->OnLButtonUp(x, y);
  const std::vector<std::pair<Screen*, int>> expected = {{help.get(), 0}, {help.get(), 1}, {help.get(), 0}};
  EXPECT_EQ(below->closed, expected);
}

TEST_F(HelpScreenTest, AMissingPictureFileEndsTheProgram) {
  for (const std::string name : {"bgb", "bghb"}) {
    // Each round deletes one file and expects Build to throw a StartFailure whose message names
    // that file.
    std::filesystem::remove("clp/" + name + ".clp");
    HelpScreen screen(*window, 75, 10, 550, 561);
    try {
      screen.Build();
      ADD_FAILURE() << name << ": the build went on";
    } catch (const StartFailure& failure) {
      EXPECT_NE(std::string(failure.what()).find(name + ".clp"), std::string::npos) << failure.what();
    }
    // The bonus file is written again so that the second round, with the blot file gone, fails
    // only for that file.
    WriteIcons("bgb", BonusFrames, BonusColour, 26);
  }
}

}  // namespace
