#pragma once
// Menu-screen tests over a stand-in game screen: shared pictures of known sizes made
// in memory, the large digits written to a temporary game folder, and a game screen
// that notes its saves and what the screens above it reported.
#include <gtest/gtest.h>

#include <set>

#include <memory>
#include <utility>
#include <vector>

#include "data/score_table.h"
#include "gamescreen/game_screen.h"
#include "gfx/button.h"
#include "gfx/look_sprites.h"
#include "menus/stand_in_pictures.h"
#include "platform/platform.h"
#include "support/game_dir.h"

// A game screen that counts its saves and records every result it is told.
class GameScreenStandIn : public GameScreen {
public:
  using GameScreen::GameScreen;
  bool SaveState() override {
    ++saves;
    return true;
  }
  void OnChildClosed(Screen* screen, int result) override { closed.emplace_back(screen, result); }
  // The games of the players named in `recorded` were kept as recordings.
  bool HasRecordingOf(const ScoreEntry& entry, int) const override { return recorded.contains(entry.name); }
  void WatchRecordingOf(const ScoreEntry& entry, int score) override { watched.emplace_back(entry.name, score); }

  int saves = 0;
  std::vector<std::pair<Screen*, int>> closed;
  std::set<std::string> recorded;
  std::vector<std::pair<std::string, int>> watched;
};

class MenuScreensTest : public GameDirTest {
protected:
  static constexpr int DigitWidth = 22, DigitHeight = 40;

  void SetUp() override {
    GameDirTest::SetUp();
    WritePicture("num1", DigitWidth, DigitHeight, 0x303030, 10);
    window = std::make_unique<TestWindow>(*machine);
    InstallPictures(window->sharedImages);
    game = std::make_unique<GameScreenStandIn>(*window);
    game->Show();
  }

  static void InstallPictures(SharedImages& images) {
    const BackgroundSize backgrounds[] = {
        {0, {40, 40}},   {1, {20, 500}},  {2, {323, 25}},  {3, {22, 500}},  {4, {323, 24}},
        {17, {240, 60}}, {18, {150, 40}}, {19, {120, 20}}, {20, {130, 36}}, {22, {230, 50}},
        {27, {260, 40}}, {28, {200, 30}}, {29, {210, 30}}, {42, {318, 206}}, {43, {100, 12}},
        {44, {90, 14}}};
    InstallBackgrounds(images, backgrounds);
    const std::pair<int, std::pair<int, int>> buttons[] = {
        {4, {70, 30}}, {5, {60, 30}}, {6, {64, 30}}, {12, {90, 30}}, {14, {200, 30}}, {15, {84, 32}}, {19, {30, 30}},
        {20, {30, 30}}, {23, {80, 30}}};
    for (const auto& [index, size] : buttons) images.buttons[index] = MakeControl<Button>(3, size.first, size.second);
  }

  // A click in the middle of a control, in window coordinates.
  static void Click(Screen& screen, const Sprite& control) {
    const int x = screen.Left() + static_cast<int>(control.x) + control.width / 2;
    const int y = screen.Top() + static_cast<int>(control.y) + control.height / 2;
    screen.OnLButtonDown(x, y);
    screen.OnLButtonUp(x, y);
  }

  std::unique_ptr<TestWindow> window;
  std::unique_ptr<GameScreenStandIn> game;
  ScoreTable table;
};
