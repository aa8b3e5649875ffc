#pragma once
// What happened on the field during a step or a tick, in the order it happened: the
// screen turns these into frames, banners and sounds.

enum class FieldEventKind {
  Sound,          // value: the asset::GameSound's number; restart: cut the same sound short
  Recoloured,     // id: a blot, hostile small blot or small blot; value: its new colour
  Removed,        // id: a blot or hostile small blot taken away
  EyedBlotHit,    // id: the eyed blot a mover touched
  BonusCaught,    // value: the bonus kind; x: the bonus's centre, y: its top
  LifeLost,       // value: 1 while the game goes on, 0 for the last life
  EraserReplaced,  // a new eraser and small blot wait after a lost life
  Launched,        // the small blots waiting on the eraser left it
  LevelLaidOut,    // a level's bodies stand on the clipboard, new or restored
  LevelCleared,    // the level banner's time has come
  NextLevel,       // the field went on to the next level by itself
  SkillRaised,     // value: the skill range the game went on into
  GameOver,        // value: the GameState that ended it
};

struct FieldEvent {
  FieldEventKind kind;
  int id = 0;
  int value = 0;
  bool restart = false;
  double x = 0, y = 0;
};
