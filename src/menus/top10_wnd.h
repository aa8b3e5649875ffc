#pragma once
#include <array>
#include <string>

#include "gfx/clip_text.h"
#include "menus/framed_wnd.h"

class AGameWnd;
class TScoresTable;

// The ten best entries of the current game's category. Every showing tops the
// category up with zero rows, so it always lists ten; a button asks whether to clear it.
class ATop10Wnd : public AFramedWnd {
public:
  static constexpr int kRows = 10;
  // What one row lists.
  struct Row {
    std::string name;
    int score = 0;
  };

  ATop10Wnd(OWindow& owner, AGameWnd& game, TScoresTable& table, int left, int top, int width, int height);

  // The confirmation the clear button shows; it is built after this screen.
  void SetClearConfirmation(OEngine* confirmation) { clearConfirmation_ = confirmation; }

  void OnButtonClick(OClipControl* control) override;
  void OnChildClosed(OEngine* screen, int result) override;
  void Show(OEngine** slot) override;
  void Build() override;
  void OnAccept() override { Close(0); }
  void OnCancel() override { Close(1); }

  OClipControl* ClearButton() const { return clear_; }
  const Row& Listed(int row) const { return listed_[row]; }
  const AClipText& NameBlock(int row) const { return *names_[row]; }
  const AClipText& ScoreBlock(int row) const { return *scores_[row]; }

private:
  // Eleven rows of "NOBODY" with score 0 and the given date text.
  void AddZeroRows(const char* date);
  void FillRows();
  void WriteRow(int row, const std::string& name, int score);
  void PlaceButtons(bool canClear);

  AGameWnd& game_;
  TScoresTable& table_;
  OEngine* clearConfirmation_ = nullptr;
  std::string category_;  // of the game at the last showing
  OClipControl* clear_ = nullptr;
  std::array<AClipText*, kRows> names_{};
  std::array<AClipText*, kRows> scores_{};
  std::array<Row, kRows> listed_{};
  OClip* lowerFlourish_ = nullptr;
  OClip* upperFlourish_ = nullptr;
};
