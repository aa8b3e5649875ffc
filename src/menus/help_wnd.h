#pragma once
#include <memory>
#include <string>

#include "gfx/clip_button.h"
#include "gfx/clip_text.h"
#include "menus/framed_wnd.h"

// The paged help: the goal, the kinds of blots, the rules, the bonuses and closing
// remarks, with a picture beside each blot and each bonus. It is wider than the other
// framed screens and has its own frame pictures. Up and Page Up turn back a page, Down
// and Page Down forward, as do the two page buttons; each opening starts at the first
// page. Enter or the close button closes it with 0, Escape with 1.
class AHelpWnd : public AFramedWnd {
public:
  // Missing clp/bgb.clp or clp/bghb.clp (loaded by Build) is fatal.
  AHelpWnd(OWindow& owner, int left, int top, int width, int height);

  int OnKeyDown(int key, int modifiers) override;
  void OnButtonClick(OClipControl* control) override;
  void Show(OEngine** slot) override;
  void Build() override;
  void OnAccept() override { Close(0); }
  void OnCancel() override { Close(1); }

  int CurrentPage() const { return page_; }
  int LastPage() const { return lastPage_; }
  OClipButton* PageBackButton() const { return pageBack_; }
  OClipButton* PageForwardButton() const { return pageForward_; }
  AClipText* TextBlock() const { return text_; }

private:
  void PlaceButtons();
  void UseOwnFrame();
  void LoadIcons();
  // Lays out the whole text and draws only the lines and pictures of the current page.
  void FillHelpPage();
  void PlaceTextBlock();
  void AppendBlotList(const char* list);
  void AppendBonusList(const char* list);
  void AppendListLine(const std::string& line, const OBitmap& icon, int column);
  // The height the text takes as one line in the text block's font.
  int LineHeight(const std::string& text) const;
  void TurnPage(int step);
  // A page button shows only where there is a page to turn to.
  void UpdatePageButtons();

  OClipButton* pageBack_ = nullptr;
  OClipButton* pageForward_ = nullptr;
  AClipText* text_ = nullptr;
  // Their frames are drawn into the text, beside the lines they belong to.
  std::unique_ptr<OClip> bonusIcons_;
  std::unique_ptr<OClip> blotIcons_;
  int page_ = 0;
  int lastPage_ = 0;
};
