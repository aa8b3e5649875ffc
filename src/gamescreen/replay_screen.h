#pragma once
// Watching a recorded game: the game screen as the game looked, its field driven by
// the recording instead of the player. The screen has a field of its own and keeps
// and writes nothing, so that watching never touches the player's game, options or
// top ten. The panel's menu buttons give way to the watching controls, and the card
// at the panel's top names who played, the score and the date.

#include <memory>
#include <string>

#include "data/replay_file.h"
#include "game/replay_playback.h"
#include "gamescreen/screen_apart.h"

class Button;
class RichText;

class ReplayScreen final : public ScreenApart {
public:
  // The speeds the controls step through; 1 is the speed the game was played at.
  static constexpr double Speeds[] = {0.25, 0.5, 1, 2, 4, 8};

  explicit ReplayScreen(Window& owner);
  ~ReplayScreen() override;

  void LoadConfig() override;
  void Build() override;

  // Shows the recording from its start over the current screen, with the sound on
  // as SoundOn has it; false, with why in the player's words, when this game cannot
  // play it (other rules or level set).
  bool Watch(Replay replay, std::string& why);

  void OnTick(int elapsed) override;
  int OnKeyDown(int key, int modifiers) override;
  int OnKeyUp(int, int) override { return 0; }
  int OnRButtonDown(int, int) override { return 0; }
  Control* OnMouseMove(int x, int y) override;
  Control* OnLButtonDown(int x, int y) override;
  Control* OnLButtonUp(int x, int y) override;
  void OnButtonClick(Control* control) override;

  // ---- The controls, as the keys and buttons call them ----
  void TogglePause();
  // One step along Speeds.
  void ChangeSpeed(int step);
  // Plays on to the next level's start (over a few ticks when the level is long).
  void SkipLevel();
  void Restart();
  void Leave();

  bool WatchPaused() const { return watchPaused_; }
  double Speed() const { return Speeds[speed_]; }
  // The recording has been played to its end, or proved wrong on the way.
  bool AtEnd() const { return playback_ && playback_->AtEnd(); }
  const Replay& Watched() const { return replay_; }
  std::uint64_t StepsPlayed() const { return playback_ ? playback_->StepsPlayed() : 0; }

protected:
  void OnFieldEvent(const FieldEvent& event) override;
  // Nobody plays here to be told how to pause.
  bool EscHintWanted() const override { return false; }

private:
  enum class WatchControl { Pause, GoOn, Slower, Faster, SkipLevel, Restart, Leave, Count };

  void AddControls();
  Sprite* AddCard(int x, int y, int width, int height);
  // The speed between its buttons, and the card naming the game.
  void WriteCards();
  static std::string SpeedName(double speed);
  // What goes on over the clipboard's middle: paused, skipping, the end.
  void ShowState();
  // A fresh field on the level set, the playback at the recording's start.
  void StartOver();
  void PlaySteps(int elapsed);
  void Skip();

  std::uint64_t levelSetHash_ = 0;

  Replay replay_;
  std::unique_ptr<Playback> playback_;
  Button* controls_[static_cast<int>(WatchControl::Count)] = {};
  Sprite* card_ = nullptr;
  Sprite* speedShown_ = nullptr;
  RichText* state_ = nullptr;
  int speed_ = 2;  // in Speeds
  double owedSteps_ = 0;  // the part of a step the speed left over from the last tick
  bool watchPaused_ = false;
  int skipFrom_ = 0;  // the level being skipped; 0 when not skipping
};
