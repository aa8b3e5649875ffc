#pragma once
#include <array>
#include <string>

#include "gfx/rich_text.h"
#include "menus/framed_screen.h"

class GameScreen;
class ScoreTable;

// The ten best entries of a category, ranked, under a title that names the skill
// level. It opens on the current game's category; the page buttons, the arrows and
// page keys and a gamepad's shoulders turn to the other skills' tables, round and
// round. Every table shown is topped up with zero rows, so it always lists ten; a
// button asks whether to clear the table shown. Shown right after a game, it marks
// the entry that game has just made. An entry whose game was recorded can be
// watched: a click on it, or Up and Down to choose it and Enter (a gamepad's d-pad
// and A).
class TopTenScreen : public FramedScreen {
public:
  static constexpr int Rows = 10;
  // What one row lists.
  struct Row {
    std::string name;
    int score = 0;
    std::string date, category;
    bool recorded = false;  // its game can be watched
  };
  // The name as its row shows it: a game played slower has its speed beside it ("Ann 70%").
  static std::string ShownName(const Row& row);

  TopTenScreen(Window& owner, GameScreen& game, ScoreTable& table, int left, int top, int width, int height);

  // The confirmation the clear button shows; it is built after this screen.
  void SetClearConfirmation(Screen* confirmation) { clearConfirmation_ = confirmation; }

  void OnButtonClick(Control* control) override;
  int OnKeyDown(int key, int modifiers) override;
  Control* OnLButtonDown(int x, int y) override;
  void OnChildClosed(Screen* screen, int result) override;
  void Show() override;
  void Build() override;
  void OnAccept() override { Close(0); }
  void OnCancel() override { Close(1); }

  Control* ClearButton() const { return clear_; }
  Control* PageBackButton() const { return pageBack_; }
  Control* PageForwardButton() const { return pageForward_; }
  // The skill whose table is shown.
  int SkillShown() const { return skillShown_; }
  const Row& Listed(int row) const { return listed_[row]; }
  const RichText& RankBlock(int row) const { return *ranks_[row]; }
  const RichText& NameBlock(int row) const { return *names_[row]; }
  const RichText& ScoreBlock(int row) const { return *scores_[row]; }
  // The row of the entry just made, or -1.
  int MarkedRow() const { return markedRow_; }
  // The row chosen to be watched with Enter, or -1.
  int ChosenRow() const { return chosenRow_; }

private:
  // At the sheet's sides, their middles at that height.
  void AddPageButtons(double middle);
  // The line under the rows that says how to watch a game.
  void AddWatchHint(int top);
  // Eleven rows of "NOBODY" with score 0 and the given date text.
  void AddZeroRows(const char* date);
  void FillRows();
  // Shows the table of the skill `step` away from the one shown.
  void TurnTable(int step);
  void ShowTableOf(int skill);
  void WriteRow(int row, const Row& listed, bool marked);
  // The next recorded row `step` away from the chosen one, round the end.
  void ChooseRow(int step);
  void Watch(int row);
  void PlaceButtons(bool canClear);

  GameScreen& game_;
  ScoreTable& table_;
  Screen* clearConfirmation_ = nullptr;
  std::string category_;  // of the table shown
  int skillShown_ = 0;
  unsigned toppedUp_ = 0;  // a bit for each skill whose table this showing topped up
  Control* clear_ = nullptr;
  Control* pageBack_ = nullptr;
  Control* pageForward_ = nullptr;
  std::array<RichText*, Rows> ranks_{};
  std::array<RichText*, Rows> names_{};
  std::array<RichText*, Rows> scores_{};
  std::array<Row, Rows> listed_{};
  int markedRow_ = -1;
  int chosenRow_ = -1;
  bool markNewEntry_ = false;  // shown straight after the game-over screen stored one
  Sprite* lowerFlourish_ = nullptr;
  Sprite* upperFlourish_ = nullptr;
  RichText* watchHint_ = nullptr;  // shown while a listed game can be watched
};
