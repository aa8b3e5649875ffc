#pragma once
#include <memory>
#include <string>

#include "gamescreen/play_keys.h"
#include "gfx/button.h"
#include "gfx/rich_text.h"
#include "menus/framed_screen.h"

// The paged help: the goal, the kinds of blots, the rules, the bonuses and closing
// remarks, with a picture beside each blot and each bonus. It is wider than the other
// framed screens and has its own frame pictures. Up and Page Up turn back a page, Down
// and Page Down forward, as do the two page buttons and the mouse wheel; each opening
// starts at the first page. The last page lists the controls. The page's number stands
// beside the close button. Enter or the close button closes it with 0, Escape with 1.
class HelpScreen : public FramedScreen {
public:
  // Missing clp/bgb.clp or clp/bghb.clp (loaded by Build) is fatal.
  HelpScreen(Window& owner, int left, int top, int width, int height);

  int OnKeyDown(int key, int modifiers) override;
  // Rolling the wheel away turns back a page, towards the player forward.
  void OnMouseWheel(int steps) override;
  void OnButtonClick(Control* control) override;
  void Show() override;
  void Build() override;
  void OnAccept() override { Close(0); }
  void OnCancel() override { Close(1); }

  int CurrentPage() const { return page_; }
  int LastPage() const { return lastPage_; }
  Button* PageBackButton() const { return pageBack_; }
  Button* PageForwardButton() const { return pageForward_; }
  RichText* TextBlock() const { return text_; }
  // "Page 2 of 5": drawn beside the close button.
  std::string PageLabel() const;
  RichText* PageNumber() const { return pageNumber_; }
  // The controls page's words on the keys the player moved; empty when none moved.
  std::string MovedKeysWords() const;

  // The player's keys, when the window has a game screen; the controls page tells the
  // ones moved from their defaults.
  const KeyNames* playKeys = nullptr;

private:
  void PlaceButtons();
  void UseOwnFrame();
  void LoadIcons();
  // Lays out the whole text and draws only the lines and pictures of the current page.
  void FillHelpPage();
  void PlaceTextBlock();
  // Prose: each paragraph (a line of the text) at the prose margin with its first line
  // indented, kept whole on a page where it fits.
  void AppendParagraphs(const char* text);
  // True when the paragraph, appended at the cursor, would run over the foot of the
  // page but fits on a page of its own.
  bool BetterOnNextPage(const std::string& paragraph) const;
  void StartNextPage();
  void AppendBlotList(const char* list);
  void AppendBonusList(const char* list);
  void AppendListLine(const std::string& line, const Bitmap& icon, int column);
  // The height the text takes as one line in the text block's font.
  int LineHeight(const std::string& text) const;
  void TurnPage(int step);
  // A page button shows only where there is a page to turn to.
  void UpdatePageButtons();
  void ShowPageNumber();

  Button* pageBack_ = nullptr;
  Button* pageForward_ = nullptr;
  RichText* text_ = nullptr;
  RichText* pageNumber_ = nullptr;
  // Their frames are drawn into the text, beside the lines they belong to.
  std::unique_ptr<Sprite> bonusIcons_;
  std::unique_ptr<Sprite> blotIcons_;
  int page_ = 0;
  int lastPage_ = 0;
};
