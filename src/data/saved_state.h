#pragma once
// What blotrix.dat keeps besides the saved game: the game screen's options and
// counters under "Game.Options.", and the score table text. The whole file is one
// configuration tree that the game screen holds for the whole run, so keys that a
// save does not rewrite (the saved game, or the counters while no game is being
// saved) go back to the file as they were loaded.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "data/atomic_file.h"
#include "data/config_tree.h"
#include "data/regular_file.h"
#include "data/score_table.h"

// The saved game's keys in the data file start with this.
inline constexpr std::string_view SavedGamePrefix = "grp33.";
inline constexpr std::string_view ScoresTableKey = "Game.Scores.Table";

// Where the window stood, and the screen's size then, both in game pixels: a place is
// used again only on a screen of that size (and so at the same scale).
struct WindowPlace {
  int left = 0, top = 0;
  int screenWidth = 0, screenHeight = 0;
  bool operator==(const WindowPlace&) const = default;
};

// What a save may add to the tree it loaded, beyond the kept game it writes anew:
// the options, a line of the table, and a kept game, which holds under 4,000 keys
// and 200 KiB of text. A file must leave this room below the reader's limits.
inline constexpr std::size_t SaveRoomEntries = 8192;
inline constexpr std::size_t SaveRoomText = 1024 * 1024;

// The options as the file keeps them. The member defaults are those of a first run.
struct SavedOptions {
  // A score this large no longer fits the eight digits of the score display.
  static constexpr int MaxScore = 99'999'999;
  static constexpr int MaxLevel = 3;           // custom
  static constexpr int MaxGameKind = 999;
  static constexpr std::size_t MaxNameLength = 15;  // as the game-over screen cuts it
  static constexpr double MaxScale = 16;  // far beyond any screen; the window lowers it further
  static constexpr int MaxVolume = 100;     // percent
  static constexpr int MinSpeed = SlowestSpeed, MaxSpeed = FullSpeed;  // percent of the clock's pace
  static constexpr int PaletteCount = 4;
  // A readable key name ("Left", "Space", "Pad A") is far shorter.
  static constexpr std::size_t MaxKeyNameLength = 40;

  bool Autosave = false;
  bool SoundOn = true;
  bool Paused = false;
  int Level = 0;
  int GameSpeed = 3;
  int Score = 0;
  int GameKind = 0;
  std::string PlayerName;
  bool NewGameNeeded = false;
  int GameRuledBy = 0;
  // The display the player chose with the keys: 0 leaves the scale to the screen.
  double Scale = 0;
  bool Fullscreen = false;
  // None in a file from before the place was kept: the window is then centred.
  std::optional<WindowPlace> Place;
  // The effects' loudness in percent; SoundOn still silences them all.
  int Volume = MaxVolume;
  // The blots' colours: 0 the game's own, 1 for red-green, 2 for blue-yellow colour
  // vision, 3 high contrast.
  int Palette = 0;
  // How fast the game runs against the clock, in percent; the rules are the same.
  int Speed = MaxSpeed;
  // The slowest speed the game in progress has run at, which marks its score; it
  // belongs to that game and is written only with it.
  int SpeedPlayed = MaxSpeed;
  // Nothing blinks or flashes.
  bool Calm = false;
  bool LargeSymbols = false;  // the symbols on the blots drawn larger
  // The keyboard eraser's top speed in percent, and whether it speeds up while held.
  static constexpr int MinKeySpeed = 50, MaxKeySpeed = 200;
  int KeySpeed = 100;
  bool KeySpeedsUp = false;
  // The player's keys: action name -> readable key name. An action absent here has
  // its default key; names this game does not know are kept for the game that does.
  std::map<std::string, std::string> Keys;
};

// The option keys read from the tree, each with its own default; values the game
// could not have written are brought into range.
SavedOptions ReadOptions(ConfigTree& tree);
// Writes the option keys. Level, score, game kind and the new-game flag belong to
// the game in progress and are written only with it.
void WriteOptions(ConfigTree& tree, const SavedOptions& options, bool withGame);

// Replaces the tree with the file's and reads options and table from it. A file
// that cannot be used means a first run: the start values and an empty table. A file
// without a score table is one as well, reported as absent, though its tree is kept;
// a file whose text is no tree, or one that could not be saved again (see
// LeavesRoomToSave), is damaged. True when the file was used.
FileOutcome LoadSavedData(const std::string& path, ConfigTree& tree, SavedOptions& options, ScoreTable& table);
// Whether the tree, written as it is, stays within what the reader takes, and without
// its kept game leaves the room a save needs: what the game reads it can write back,
// and what it writes it reads again.
bool LeavesRoomToSave(ConfigTree& tree);

// Writes options and table into the tree and the tree to the file, which a failed
// save leaves as it was; a tree past LeavesRoomToSave fails with EFBIG. True when
// the file was written.
WriteOutcome SaveSavedData(const std::string& path, ConfigTree& tree, const SavedOptions& options, bool withGame,
                   const ScoreTable& table);
