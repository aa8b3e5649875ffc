#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "gfx/number_display.h"
#include "gfx/text_box.h"
#include "menus/framed_screen.h"

class GameScreen;
class ScoreTable;

// Shown when a game ends: the final score in large digits and, when the score earns
// a place among its category's best, a line for the player's name. Accepting a name
// stores the score and opens the top ten; leaving by Escape stores nothing. Either
// way a new game starts once the game screen is back.
class GameOverScreen : public FramedScreen {
public:
  static constexpr int MaxNameLength = 15;
  inline static const std::string AnonymousName = "Anonymous";

  GameOverScreen(Window& owner, GameScreen& game, ScoreTable& table, int left, int top, int width, int height);

  // The top ten, shown after a name is accepted; it is built after this screen.
  void SetTopTen(Screen* topTen) { topTen_ = topTen; }

  int OnKeyDown(int key, int modifiers) override;
  void OnChar(char character, int modifiers) override;
  void OnChildClosed(Screen* screen, int result) override;
  void Show() override;
  void Build() override;
  void OnAccept() override;
  void OnCancel() override;
  // The program ends while the name line is up: the score is entered under the name
  // in the box, as if accepted, for the save at the end to keep.
  void EnterNameAtEnd();

  // Whether the score earns a name line: at least 1, and listed among the ten rows of
  // its category's top ten once stored.
  static bool Qualifies(const ScoreTable& table, const std::string& category, int score);
  // The table entry of a score: date, name, category and score separated by TABs.
  static std::string EntryText(const std::tm& date, const std::string& name, const std::string& category,
                               int score);

  // The local date at the moment a name is accepted; tests put a fixed one here.
  std::function<std::tm()> today;

  TextBox* NameEdit() const { return nameEdit_; }
  const NumberDisplay* ScoreDisplay() const { return scoreDisplay_.get(); }
  Sprite* Label() const { return label_; }
  Sprite* Panel() const { return panel_; }
  // The line that tells of a skill raised by play; hidden when it was not.
  const RichText* SkillRaisedLine() const { return skillRaisedLine_; }

private:
  void LayOutWithoutName();
  void LayOutWithName();
  void PlacePanel(int y);
  void PlaceButtonAndFlourishes();
  void RemakeScoreDisplay();
  void AddNameEdit();
  void RemoveNameEdit();
  void ClearName();
  void AddEntry();
  void StoreEntry();
  // Leaves for the game screen, where a new game starts.
  void Leave(int result);

  GameScreen& game_;
  ScoreTable& table_;
  Screen* topTen_ = nullptr;
  Sprite* label_ = nullptr;
  Sprite* panel_ = nullptr;
  Sprite* lowerFlourish_ = nullptr;
  Sprite* upperFlourish_ = nullptr;
  std::unique_ptr<NumberDisplay> scoreDisplay_;
  RichText* skillRaisedLine_ = nullptr;
  TextBox* nameEdit_ = nullptr;
  Sprite* nameFrame_ = nullptr;
  // The name shown on opening is replaced by the first text typed or pasted, as if
  // selected; a key that moves the caret or deletes keeps it for editing instead.
  bool replaceName_ = false;
};
