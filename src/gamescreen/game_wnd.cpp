/*
 * Holds the game screen's shared state and keeps the options across a demo. StartDemo writes them
 * as a line of space-separated numbers before the demo begins. StopDemo reads them back in the
 * same order, then redraws.
 */
#include "gamescreen/game_wnd.h"

#include <sstream>

AGameWnd::AGameWnd(OWindow& owner) : OEngine(owner, 0, 0, 800, 580) {}

void AGameWnd::NewGame() {
  Score = 0;
  NewGameNeeded = false;
  GameOverPending = false;
}

void AGameWnd::TakeSnapshot() {
  std::ostringstream text;
  // The booleans go in as 0 or 1, in the order RestoreSnapshot reads them back.
  for (const int value : {int{Sound}, int{Autosave}, int{Paused}, Level, GameSpeed, Score, GameKind,
                          GameRuledBy}) {
    text << value << ' ';
  }
  SnapshotText = text.str();
  SnapshotTaken = true;
}

void AGameWnd::RestoreSnapshot() {
  if (!SnapshotTaken) return;
  std::istringstream text(SnapshotText);
  int sound = 0, autosave = 0, paused = 0;
  text >> sound >> autosave >> paused >> Level >> GameSpeed >> Score >> GameKind >> GameRuledBy;
  Sound = sound != 0;
  Autosave = autosave != 0;
  Paused = paused != 0;
  Redraw();
}

void AGameWnd::StartDemo() {
  if (Paused) Resume();
  if (DemoRunning) return;
  TakeSnapshot();
  DemoRunning = true;
}

void AGameWnd::StopDemo() {
  DemoRunning = false;
  if (SnapshotTaken) RestoreSnapshot();
  Redraw();
}

std::string AGameWnd::ScoreCategory() const { return std::to_string(GameKind * 100 + Level); }
