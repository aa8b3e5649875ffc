#pragma once
#include <memory>

#include "gamescreen/game_wnd.h"
#include "shell/engine.h"
#include "shell/window.h"

class AClearTop10Wnd;
class AExitWnd;
class AGameOverWnd;
class AHelpWnd;
class AIntroWnd;
class AOptionsWnd;
class ARestartWnd;
class ATop10Wnd;

// The program's one window: owns every screen for the whole run and forwards ticks
// and input to the current one.
class OMainWindow final : public OWindow {
public:
  OMainWindow();
  ~OMainWindow() override;

  bool OnCreate() override;
  void OnDestroy() override;
  void OnTick(int elapsed) override;
  void OnPaint() override;
  void OnMouseMove(int x, int y) override;
  void OnLButtonDown(int x, int y) override;
  void OnRButtonDown(int x, int y) override;
  void OnLButtonUp(int x, int y) override;
  void OnRButtonUp(int x, int y) override;
  void OnKeyDown(int key, int modifiers) override;
  void OnKeyUp(int key, int modifiers) override;
  void OnChar(char character, int modifiers) override;

  AGameWnd* GameField() const { return gameField_.get(); }
  // The splash screen, until the first tick after the game field took its place.
  AIntroWnd* Intro() const { return intro_.get(); }

private:
  // Centres the window on the display at the given client size.
  void CentreWindow(int width, int height);
  void SetIcon();

  std::unique_ptr<AGameWnd> gameField_;
  std::unique_ptr<AIntroWnd> intro_;
  std::unique_ptr<AHelpWnd> help_;
  std::unique_ptr<AOptionsWnd> options_;
  std::unique_ptr<AGameOverWnd> gameOver_;
  std::unique_ptr<ATop10Wnd> topTen_;
  std::unique_ptr<ARestartWnd> restart_;
  std::unique_ptr<AClearTop10Wnd> clearTopTen_;
  std::unique_ptr<AExitWnd> exit_;
};

// The program's entry: makes the window and runs it; returns the exit code.
int RunBlotrix(OMainWindow& window);
