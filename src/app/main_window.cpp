#include "app/main_window.h"

#include <csignal>

#include "data/assets.h"
#include "data/game_folder.h"
#include "data/saved_state.h"
#include "gamescreen/editor_screen.h"
#include "gamescreen/field_screen.h"
#include "gamescreen/play_keys.h"
#include "gamescreen/replay_screen.h"
#include "gfx/sprite.h"
#include "menus/confirmation.h"
#include "menus/game_over_screen.h"
#include "menus/help_screen.h"
#include "menus/intro_screen.h"
#include "menus/options_screen.h"
#include "menus/top_ten_screen.h"
#include "platform/platform.h"
#include "shell/display_scale.h"
#include "shell/notice.h"
#include "shell/start_failure.h"
#include "sound/sound.h"

MainWindow::MainWindow(platform::Platform& machine) : Window(machine) {
  // Dark green shows only before the first frame is drawn.
  backgroundColor = 0x003300;
  noCaption = true;
  noSizingFrame = true;
}

MainWindow::~MainWindow() = default;

// A blue blot at rest stands for the game in the task bar. Without its picture the
// window keeps the system's icon; the field reports the missing file soon after.
void MainWindow::SetIcon() {
  constexpr int BlueSequence = 1;
  Sprite blots;
  if (!blots.Load(gameFolder.File(asset::Path(asset::Picture::Blots))) || blots.sequences.size() <= BlueSequence) return;
  const Sprite& blue = *blots.sequences[BlueSequence];
  if (blue.frames.empty()) return;
  Machine().SetWindowIcon(blue.frames.front()->ToIcon());
}

void MainWindow::CentreWindow(int width, int height) { Window::PlaceForScreen(width, height); }

void MainWindow::PlaceForScreen(int width, int height) {
  const std::optional<WindowPlace> kept = gameField_ ? gameField_->PlaceOnScreen : std::nullopt;
  int screenW = 0, screenH = 0;
  GetScreenSize(screenW, screenH);
  if (kept && kept->screenWidth == screenW && kept->screenHeight == screenH) {
    PlaceWindow(kept->left, kept->top, width, height);
  } else {
    CentreWindow(width, height);
  }
}

// Every screen is built once, in this order: the field first, then the intro, which
// is on the screen before anything else loads, the shared pictures every other screen
// copies from, the help screen, the field's parameters and layout with the saved
// game, the other menu screens, and last the interface sounds.
bool MainWindow::OnCreate() {
  gameField_ = std::make_unique<FieldScreen>(*this);
  gameField_->dataFilePath = playerFile;
  gameField_->levelSetFile = levelSetFile;
  StartDisplay();
  if (watchOnly || editOnly) gameField_->dataFilePath.clear();
  intro_ = std::make_unique<IntroScreen>(*this, *gameField_, 0, 0, 400, 400);
  intro_->backgroundColor = 0xC8C8C8;
  CentreWindow(400, 400);
  intro_->redrawMode = Screen::RedrawFull;
  intro_->Show();
  // The player sees the intro while the rest loads, rather than an empty window.
  Display();
  SetIcon();
  sharedImages.LoadBackgrounds(gameFolder);
  sharedImages.LoadButtons(gameFolder);
  gameField_->backgroundColor = 0xEBEBEB;
  gameField_->redrawMode = Screen::RedrawDirtyRects;
  help_ = std::make_unique<HelpScreen>(*this, 75, 10, 550, 561);
  help_->Build();
  help_->playKeys = &gameField_->Keys;
  gameField_->menus.help = help_.get();
  gameField_->LoadConfig();
  gameField_->Build();
  gameOver_ = std::make_unique<GameOverScreen>(*this, *gameField_, gameField_->scores, 185, 10, 323, 561);
  gameOver_->Build();
  gameField_->menus.gameOver = gameOver_.get();
  options_ = std::make_unique<OptionsScreen>(*this, *gameField_, 185, 10, 323, 561);
  options_->Build();
  gameField_->menus.options = options_.get();
  topTen_ = std::make_unique<TopTenScreen>(*this, *gameField_, gameField_->scores, 185, 10, 323, 561);
  topTen_->Build();
  gameField_->menus.topTen = topTen_.get();
  gameOver_->SetTopTen(topTen_.get());
  restart_ = std::make_unique<RestartConfirmation>(*this, 190, 187, 318, 206);
  restart_->Build();
  gameField_->menus.restart = restart_.get();
  clearTopTen_ = std::make_unique<ClearTopTenConfirmation>(*this, 190, 187, 318, 206);
  clearTopTen_->Build();
  topTen_->SetClearConfirmation(clearTopTen_.get());
  exit_ = std::make_unique<ExitConfirmation>(*this, 190, 187, 318, 206);
  exit_->Build();
  gameField_->menus.exit = exit_.get();
  replay_ = std::make_unique<ReplayScreen>(*this);
  replay_->backgroundColor = gameField_->backgroundColor;
  replay_->LoadConfig();
  replay_->Build();
  gameField_->menus.replay = replay_.get();
  if (editOnly) {
    editor_ = std::make_unique<EditorScreen>(*this);
    editor_->backgroundColor = gameField_->backgroundColor;
    editor_->LoadConfig();
    editor_->Build();
    const std::vector<std::string> question{"Save your changes", "to this level set?"};
    saveQuestion_ = std::make_unique<ExitConfirmation>(*this, 190, 187, 318, 206, question);
    saveQuestion_->Build();
    editor_->saveQuestion = saveQuestion_.get();
  }
  LoadInterfaceSounds(interfaceSound, gameFolder);
  started_ = true;
  if (watchOnly) WatchOnly();
  if (editOnly) EditOnly();
  return true;
}

// In place of the intro and without the game behind it: leaving the recording ends the run.
void MainWindow::WatchOnly() {
  MakeCurrent(nullptr);
  PlaceForScreen(replay_->Width(), replay_->Height());
  replay_->endsRun = true;
  std::string why;
  if (!replay_->Watch(std::move(*watchOnly), why)) throw StartFailure("This recording cannot be shown: " + why);
}

// In place of the intro and without the game behind it: leaving the editor ends the run.
void MainWindow::EditOnly() {
  MakeCurrent(nullptr);
  PlaceForScreen(editor_->Width(), editor_->Height());
  editor_->endsRun = true;
  std::string why;
  if (!editor_->Edit(*editOnly, why)) throw StartFailure("This level set cannot be edited:\n" + why);
}

// A running demo first gives the player's game back, and a name being asked for is
// entered. A start that did not get as far as reading the player's file has nothing of
// theirs to keep, and must not write over it.
void MainWindow::SaveAtEnd() {
  if (savedAtEnd_ || !started_ || !gameField_) return;
  savedAtEnd_ = true;
  if (gameOver_) gameOver_->EnterNameAtEnd();
  KeepPlace();
  if (gameField_->demoRunning) gameField_->StopDemo();
  lastSaveFailed_ = !gameField_->SaveState();
}

// Only the game's own window, as the player left it; a fullscreen run keeps the
// place of the last windowed one.
void MainWindow::KeepPlace() {
  if (Fullscreen() || CurrentScreen() == intro_.get() || ClientWidth() != gameField_->Width()) return;
  int screenW = 0, screenH = 0;
  GetScreenSize(screenW, screenH);
  gameField_->PlaceOnScreen = WindowPlace{Left(), Top(), screenW, screenH};
}

void MainWindow::OnClose() { SaveAtEnd(); }

// The game is saved before any screen goes.
void MainWindow::OnDestroy() {
  SaveAtEnd();
  MakeCurrent(nullptr);
  intro_.reset();
  gameField_.reset();
  // Then the menu screens: game over, help, exit, restart, clear top ten, top ten, options.
  gameOver_.reset();
  help_.reset();
  exit_.reset();
  replay_.reset();
  saveQuestion_.reset();
  editor_.reset();
  restart_.reset();
  clearTopTen_.reset();
  topTen_.reset();
  options_.reset();
  sharedImages.Free();
}

void MainWindow::GiveUpStart() {
  OnDestroy();
  RequestClose();
}

void MainWindow::OnTick(int elapsed) {
  if (Screen* current = CurrentScreen()) current->OnTick(elapsed);
  // The intro goes on the first tick after another screen took its place, never while current.
  if (intro_ && CurrentScreen() != intro_.get()) intro_.reset();
}

void MainWindow::OnPaint() {
  Screen* current = CurrentScreen();
  if (!current) return;
  current->RedrawBelow();
  current->Redraw();
}

void MainWindow::OnMouseMove(int x, int y) {
  if (Screen* current = CurrentScreen()) current->OnMouseMove(x, y);
}

void MainWindow::OnLButtonDown(int x, int y) {
  if (Screen* current = CurrentScreen()) current->OnLButtonDown(x, y);
}

void MainWindow::OnRButtonDown(int x, int y) {
  if (Screen* current = CurrentScreen()) current->OnRButtonDown(x, y);
}

void MainWindow::OnLButtonUp(int x, int y) {
  if (Screen* current = CurrentScreen()) current->OnLButtonUp(x, y);
}

void MainWindow::OnRButtonUp(int x, int y) {
  if (Screen* current = CurrentScreen()) current->OnRButtonUp(x, y);
}

// The saved display is read ahead of the rest of the saved data, so that the intro
// already shows at the size the game will have.
void MainWindow::StartDisplay() {
  ConfigTree tree;
  ScoreTable table;
  SavedOptions saved;
  LoadSavedData(gameField_->dataFilePath, tree, saved, table);
  SetDisplay(requestedDisplay.scale.value_or(saved.Scale), requestedDisplay.fullscreen.value_or(saved.Fullscreen));
}

// F11 and Alt+Enter toggle fullscreen. Ctrl with Plus or Minus steps the window's
// scale, and Ctrl+0 gives the choice back to the screen; in fullscreen, where the
// picture fills the screen whatever the scale, they do nothing. What the player
// chooses here is saved with the options.
bool MainWindow::ChangeDisplay(int key, int modifiers) {
  if (key == platform::KeyF11 || (key == platform::KeyEnter && (modifiers & platform::ModAlt))) {
    ShowDisplay(Scale(), !Fullscreen());
    gameField_->Fullscreen = Fullscreen();
    return true;
  }
  if (!(modifiers & platform::ModCtrl)) return false;
  std::optional<double> scale;
  if (key == platform::KeyPlus || key == platform::KeyAdd) scale = SteppedScale(Scale(), 1, LargestScale());
  if (key == platform::KeyMinus || key == platform::KeySubtract) scale = SteppedScale(Scale(), -1, LargestScale());
  if (key == '0' || key == platform::KeyNumpad0) scale = 0;
  if (!scale) return false;
  if (!Fullscreen()) {
    ShowDisplay(*scale, false);
    gameField_->Scale = *scale;
  }
  return true;
}

// As the keys choose it; a scale of 0 leaves the window's size to the screen.
void MainWindow::ChooseDisplay(double scale, bool fullscreen) {
  ShowDisplay(scale, fullscreen);
  if (!gameField_) return;
  gameField_->Scale = scale;
  gameField_->Fullscreen = Fullscreen();
}

void MainWindow::ShowDisplay(double scale, bool fullscreen) {
  SetDisplay(scale, fullscreen);
  if (!fullscreen) CentreWindow(ClientWidth(), ClientHeight());
}

void MainWindow::OnMouseWheel(int steps) {
  if (Screen* current = CurrentScreen()) current->OnMouseWheel(steps);
}

void MainWindow::OnKeyDown(int key, int modifiers) {
  if (ChangeDisplay(key, modifiers)) return;
  // F3 hides the game at once, whatever screen is showing.
  if (key == platform::KeyF3) Restore(false);
  if (ToggleSound(key, modifiers)) return;
  if (Screen* current = CurrentScreen()) current->OnKeyDown(key, modifiers);
}

// M (or the key the player gave it) turns the sound off and on again on every screen,
// but where a name is being typed.
bool MainWindow::ToggleSound(int key, int modifiers) {
  Screen* current = CurrentScreen();
  if (!started_ || KeyInForce(gameField_->Keys, key) != DefaultKey(PlayAction::Mute) || modifiers != 0 || !current ||
      current->Typing()) {
    return false;
  }
  ShowNotice(*current, gameField_->ToggleSound() ? "Sound on" : "Sound off");
  return true;
}

void MainWindow::OnKeyUp(int key, int modifiers) {
  if (Screen* current = CurrentScreen()) current->OnKeyUp(key, modifiers);
}

void MainWindow::OnChar(char character, int modifiers) {
  if (Screen* current = CurrentScreen()) current->OnChar(character, modifiers);
}

int RunBlotrix(MainWindow& window) {
  // Past a limit on file sizes the kernel would end the game in the middle of a save;
  // ignored, the write fails with EFBIG and the player is told like any failed save.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    // The player has been told; a script that started the game is told by the code.
    if (!window.Create("Blotrix", 800, 580)) return 1;
  } catch (const StartFailure& failure) {
    // Shown over what the start got to show, the intro as a rule.
    window.ShowErrorMessage("%s", failure.what());
    window.GiveUpStart();
    return StartFailure::Code;
  }
  window.SetTickInterval(30);
  window.Display();
  const int code = window.Run();
  return window.LastSaveFailed() ? 1 : code;
}

int RunBlotrix(MainWindow& window, const FilePlaces& places) {
  if (!places.notice.empty()) window.Machine().MessageBox("Blotrix", places.notice);
  if (places.gameFolder.empty()) return 255;
  window.gameFolder = GameFolder(places.gameFolder);
  // With a game folder, a notice has told the player that nothing will be kept: the
  // game then writes nothing, rather than report each failed save again.
  window.playerFile = places.notice.empty() ? places.playerFile : std::string();
  window.levelSetFile = places.levelSet;
  window.editOnly = places.editSet;
  return RunBlotrix(window);
}
