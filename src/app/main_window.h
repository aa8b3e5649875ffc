#pragma once
#include <memory>
#include <string>
#include <optional>

#include "app/file_places.h"
#include "data/replay_file.h"
#include "gamescreen/game_screen.h"
#include "shell/screen.h"
#include "shell/window.h"

class ClearTopTenConfirmation;
class EditorScreen;
class ExitConfirmation;
class GameOverScreen;
class HelpScreen;
class IntroScreen;
class OptionsScreen;
class ReplayScreen;
class RestartConfirmation;
class TopTenScreen;

// The display asked for on the command line, for this run only; what is not asked
// for comes from the saved options.
struct DisplayRequest {
  std::optional<double> scale;
  std::optional<bool> fullscreen;
};

// The program's one window: owns every screen for the whole run and forwards ticks
// and input to the current one.
class MainWindow final : public Window {
public:
  explicit MainWindow(platform::Platform& machine);
  ~MainWindow() override;

  bool OnCreate() override;
  void OnClose() override;
  void OnDestroy() override;
  void OnTick(int elapsed) override;
  void OnPaint() override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  void OnRButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void OnMouseWheel(int steps) override;
  void OnKeyDown(int key, int modifiers) override;
  void OnKeyUp(int key, int modifiers) override;
  void OnChar(char character, int modifiers) override;
  // The game's screen goes where the window last stood on a screen of this size.
  void PlaceForScreen(int width, int height) override;
  void ChooseDisplay(double scale, bool fullscreen) override;

  GameScreen* GameField() const { return gameField_.get(); }
  // The splash screen, until the first tick after the game field took its place.
  IntroScreen* Intro() const { return intro_.get(); }
  // The save at the end of the run failed; the program then ends with code 1.
  bool LastSaveFailed() const { return lastSaveFailed_; }
  // After a start that failed: the screens go and the window closes, saving nothing.
  void GiveUpStart();

  // Where the game field reads and writes the player's file.
  std::string playerFile{DataFileName};
  // The level set the game field plays; empty: the game's own levels.
  std::string levelSetFile;
  DisplayRequest requestedDisplay;
  // A run that only shows this recorded game and ends when the player leaves it; the
  // player's file is then neither read nor written.
  std::optional<Replay> watchOnly;
  // A run that only edits the level set at this path and ends when the editor is left;
  // the player's file is then neither read nor written.
  std::optional<std::string> editOnly;
  EditorScreen* Editor() const { return editor_.get(); }

private:
  // Centres the window on the display at the given client size.
  void CentreWindow(int width, int height);
  void SetIcon();
  void StartDisplay();
  // The display keys; true when the key was one of them.
  bool ChangeDisplay(int key, int modifiers);
  // The sound key; true when the key was it.
  bool ToggleSound(int key, int modifiers);
  // A window is centred again at its new size.
  void ShowDisplay(double scale, bool fullscreen);
  // The save at the end of the run, done once, while the window can still show why it failed.
  void SaveAtEnd();
  // Notes where the window stands, for the save at the end.
  void KeepPlace();
  void WatchOnly();
  void EditOnly();

  std::unique_ptr<GameScreen> gameField_;
  std::unique_ptr<IntroScreen> intro_;
  std::unique_ptr<HelpScreen> help_;
  std::unique_ptr<OptionsScreen> options_;
  std::unique_ptr<GameOverScreen> gameOver_;
  std::unique_ptr<TopTenScreen> topTen_;
  std::unique_ptr<RestartConfirmation> restart_;
  std::unique_ptr<ClearTopTenConfirmation> clearTopTen_;
  std::unique_ptr<ExitConfirmation> exit_;
  std::unique_ptr<ReplayScreen> replay_;
  std::unique_ptr<EditorScreen> editor_;
  std::unique_ptr<ExitConfirmation> saveQuestion_;
  // Every screen is built and the player's file has been read.
  bool started_ = false;
  bool savedAtEnd_ = false;
  bool lastSaveFailed_ = false;
};

// The program's entry: makes the window and runs it; returns the exit code. A start
// that fails is shown here and ends with StartFailure::Code.
int RunBlotrix(MainWindow& window);
// The same with the places this start decided on: tells the player the notice first,
// and ends at once when there is no game folder.
int RunBlotrix(MainWindow& window, const FilePlaces& places);
