#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "gfx/clip_num.h"
#include "gfx/clip_edit.h"
#include "menus/framed_wnd.h"

class AGameWnd;
class TScoresTable;

// Shown when a game ends: the final score in large digits and, when the score earns
// a place among its category's best, a line for the player's name. Accepting a name
// stores the score and opens the top ten; leaving by Escape stores nothing. Either
// way a new game starts once the game screen is back.
class AGameOverWnd : public AFramedWnd {
public:
  static constexpr int kMaxNameLength = 15;
  inline static const std::string kAnonymous = "Anonymous";

  AGameOverWnd(OWindow& owner, AGameWnd& game, TScoresTable& table, int left, int top, int width, int height);

  // The top ten, shown after a name is accepted; it is built after this screen.
  void SetTopTen(OEngine* topTen) { topTen_ = topTen; }

  int OnKeyDown(int key, int modifiers) override;
  void OnChar(char character, int modifiers) override;
  void OnChildClosed(OEngine* screen, int result) override;
  void Show(OEngine** slot) override;
  void Build() override;
  void OnAccept() override;
  void OnCancel() override;

  // Whether the score earns a name line: at least 1 and at least the score of the
  // eleventh entry of the category (or of the table's lowest entry when the category
  // has fewer).
  static bool Qualifies(const TScoresTable& table, const std::string& category, int score);
  // The table entry of a score: date, name, category and score separated by TABs.
  static std::string EntryText(const std::tm& date, const std::string& name, const std::string& category,
                               int score);

  // The local date at the moment a name is accepted; tests put a fixed one here.
  std::function<std::tm()> today;

  OClipEdit* NameEdit() const { return nameEdit_; }
  const AClipNum* ScoreDisplay() const { return scoreDisplay_.get(); }
  OClip* Label() const { return label_; }
  OClip* Panel() const { return panel_; }

private:
  void LayOutWithoutName();
  void LayOutWithName();
  void PlacePanel(int y);
  void PlaceButtonAndFlourishes(int buttonLift);
  void RemakeScoreDisplay();
  void AddNameEdit();
  void RemoveNameEdit();
  void ClearName();
  void StoreEntry();
  // Leaves for the game screen, where a new game starts.
  void Leave(int result);

  AGameWnd& game_;
  TScoresTable& table_;
  OEngine* topTen_ = nullptr;
  OClip* label_ = nullptr;
  OClip* panel_ = nullptr;
  OClip* lowerFlourish_ = nullptr;
  OClip* upperFlourish_ = nullptr;
  std::unique_ptr<AClipNum> scoreDisplay_;
  OClipEdit* nameEdit_ = nullptr;
  OClip* nameFrame_ = nullptr;
  // The name shown on opening is replaced by the first text typed or pasted, as if
  // selected; a key that moves the caret or deletes keeps it for editing instead.
  bool replaceName_ = false;
};
