#pragma once
// Every picture (clp/) and sound (wav/) of the game folder, by name: where it lies,
// how its frames are laid out and what words it shows. The game loads its files
// through these names and makeassets writes them, so that both agree on one list and
// a test can ask which words a picture shows.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace asset {

struct PictureFile {
  std::string_view path;  // in the game folder
  int sequences;          // 1: the frames belong to the picture itself
  int frames;             // in each sequence
  // The words drawn on it: one entry per frame where its frames differ in their
  // words, otherwise one per line; a picture without words has none.
  std::array<std::string_view, 4> words{};
};

// The pictures the game loads one by one.
enum class Picture : int {
  Blots, LevelDigits, SmallBlots, LevelComplete, Bonuses, MovingEyedBlot, HostileBlots, Eraser, LevelBanner,
  EyedBlot, StartHint, LifeLost, PanelDigits, SheetDigits, Intro, BonusIcons, BlotIcons, Count
};

inline constexpr PictureFile Pictures[] = {
    {"clp/clp01.clp", 9, 8},
    {"clp/clp02.clp", 10, 10},
    {"clp/clp03.clp", 9, 8},
    {"clp/clp04.clp", 1, 1, {"Level complete!"}},
    {"clp/clp05.clp", 17, 1},
    {"clp/clp06.clp", 1, 27},
    {"clp/clp07.clp", 9, 8},
    {"clp/clp08.clp", 5, 9},
    {"clp/clp09.clp", 1, 1, {"Level"}},
    {"clp/clp10.clp", 1, 9},
    // One frame per control mode: the mouse, the keyboard, the keyboard with a gamepad.
    {"clp/clp11.clp", 1, 3, {"Click to launch", "Press Space to launch", "Press Space or A to launch"}},
    {"clp/clp12.clp", 1, 1, {"A life lost"}},
    {"clp/num.clp", 10, 10},
    {"clp/num1.clp", 10, 10},
    {"clp/i1.clp", 1, 1, {"Blotrix"}},
    {"clp/bgb.clp", 1, 18},
    {"clp/bghb.clp", 1, 5},
};
static_assert(std::size(Pictures) == static_cast<int>(Picture::Count));

// The shared backgrounds: background i lies in clp/bg<i>.clp. The spares are shown
// by no screen; start-up loads every one, so they exist.
enum class Background : int {
  SheetCorner, SheetLeft, SheetTop, SheetRight, SheetBottom, TopStrip, LeftStrip, BottomStrip, Panel,
  NoviceLabel, ExpertLabel, MasterLabel, KeyboardLabel, SoundLabel, MouseLabel, SkillIndicator, OptionsTitle,
  ScorePanel, GameOverTitle, ScoreLabel, TopTenTitle, HelpTitle, NameLabel, Spare23, Spare24, Spare25, Spare26,
  KeepQuestion, NewGameQuestion, ClearQuestion, Paused, GoOnNote, Demo, SkillHeading, ControlHeading,
  HelpCorner, HelpLeft, HelpTop, HelpRight, HelpBottom, CustomLabel, Spare41, ConfirmationSheet, UpperFlourish,
  LowerFlourish, Count
};

inline constexpr PictureFile Backgrounds[] = {
    {"clp/bg0.clp", 1, 1},
    {"clp/bg1.clp", 1, 1},
    {"clp/bg2.clp", 1, 1},
    {"clp/bg3.clp", 1, 1},
    {"clp/bg4.clp", 1, 1},
    {"clp/bg5.clp", 1, 1},
    {"clp/bg6.clp", 1, 1},
    {"clp/bg7.clp", 1, 1},
    {"clp/bg8.clp", 1, 1, {"Blotrix", "Score", "Lives", "Level"}},
    {"clp/bg9.clp", 1, 1, {"Novice"}},
    {"clp/bg10.clp", 1, 1, {"Expert"}},
    {"clp/bg11.clp", 1, 1, {"Master"}},
    {"clp/bg12.clp", 1, 1, {"Keyboard"}},
    {"clp/bg13.clp", 1, 1, {"Sound"}},
    {"clp/bg14.clp", 1, 1, {"Mouse"}},
    // One frame per skill level, in the skill levels' order.
    {"clp/bg15.clp", 1, 4, {"Novice", "Expert", "Master", "Custom"}},
    {"clp/bg16.clp", 1, 1, {"Options"}},
    {"clp/bg17.clp", 1, 1},
    {"clp/bg18.clp", 1, 1, {"Game over"}},
    {"clp/bg19.clp", 1, 1, {"Your score"}},
    {"clp/bg20.clp", 1, 4, {"Top ten: Novice", "Top ten: Expert", "Top ten: Master", "Top ten: Custom"}},
    {"clp/bg21.clp", 1, 1, {"Help"}},
    {"clp/bg22.clp", 1, 1, {"Your name:"}},
    {"clp/bg23.clp", 1, 1},
    {"clp/bg24.clp", 1, 1},
    {"clp/bg25.clp", 1, 1},
    {"clp/bg26.clp", 1, 1},
    {"clp/bg27.clp", 1, 1, {"Keep this game", "for next time?"}},
    {"clp/bg28.clp", 1, 1, {"Start a new game?"}},
    {"clp/bg29.clp", 1, 1, {"Clear this top ten?"}},
    {"clp/bg30.clp", 1, 1, {"Paused"}},
    // Frame 0 is the demo's note, the others the pause notes of the three control modes.
    {"clp/bg31.clp", 1, 4,
     {"Click the clipboard or press a key to go on", "Click the clipboard to go on", "Press a key to go on",
      "Press a key or A to go on"}},
    {"clp/bg32.clp", 1, 1, {"Demo"}},
    {"clp/bg33.clp", 1, 1, {"Skill"}},
    {"clp/bg34.clp", 1, 1, {"Control"}},
    {"clp/bg35.clp", 1, 1},
    {"clp/bg36.clp", 1, 1},
    {"clp/bg37.clp", 1, 1},
    {"clp/bg38.clp", 1, 1},
    {"clp/bg39.clp", 1, 1},
    {"clp/bg40.clp", 1, 1, {"Custom"}},
    {"clp/bg41.clp", 1, 1},
    {"clp/bg42.clp", 1, 1},
    {"clp/bg43.clp", 1, 1},
    {"clp/bg44.clp", 1, 1},
};
static_assert(std::size(Backgrounds) == static_cast<int>(Background::Count));

// The shared buttons: button i lies in clp/but<i>.clp, one sequence per look
// (normal, pressed, hovered; a box has them unticked and ticked).
enum class Button : int {
  NewGame, Options, TopTen, Spare3, Cancel, Yes, No, Spare7, Minimise, Help, Exit, Spare11, Close, Spare13,
  NameField, Clear, Spare16, Demo, Spare18, PageBack, PageForward, CheckBox, RadioBox, Ok, Count
};

inline constexpr PictureFile Buttons[] = {
    {"clp/but0.clp", 3, 1, {"New game"}},
    {"clp/but1.clp", 3, 1, {"Options"}},
    {"clp/but2.clp", 3, 1, {"Top ten"}},
    {"clp/but3.clp", 3, 1},
    {"clp/but4.clp", 3, 1, {"Cancel"}},
    {"clp/but5.clp", 3, 1, {"Yes"}},
    {"clp/but6.clp", 3, 1, {"No"}},
    {"clp/but7.clp", 3, 1},
    {"clp/but8.clp", 3, 1},
    {"clp/but9.clp", 3, 1},
    {"clp/but10.clp", 3, 1},
    {"clp/but11.clp", 3, 1},
    {"clp/but12.clp", 3, 1, {"Close"}},
    {"clp/but13.clp", 3, 1},
    {"clp/but14.clp", 3, 1},
    {"clp/but15.clp", 3, 1, {"Clear"}},
    {"clp/but16.clp", 3, 1},
    {"clp/but17.clp", 3, 1, {"Demo"}},
    {"clp/but18.clp", 3, 1},
    {"clp/but19.clp", 3, 1},
    {"clp/but20.clp", 3, 1},
    {"clp/but21.clp", 6, 1},
    {"clp/but22.clp", 6, 1},
    {"clp/but23.clp", 3, 1, {"OK"}},
};
static_assert(std::size(Buttons) == static_cast<int>(Button::Count));

// The sounds of play, and those of the menus and the game screen, each numbered
// within its own player.
enum class GameSound : int { ColourBlip, Knock, WallTick, EraserBounce, BonusChime, RemovalPop, LifeLost, Count };
inline constexpr std::string_view GameSounds[] = {"wav/g0.wav", "wav/g1.wav", "wav/g2.wav", "wav/g3.wav",
                                                   "wav/g4.wav", "wav/g5.wav", "wav/g6.wav"};
static_assert(std::size(GameSounds) == static_cast<int>(GameSound::Count));

enum class InterfaceSound : int { Click, GameOver, OpenClose, Count };
inline constexpr std::string_view InterfaceSounds[] = {"wav/i0.wav", "wav/i1.wav", "wav/i2.wav"};
static_assert(std::size(InterfaceSounds) == static_cast<int>(InterfaceSound::Count));

// The number a sound is loaded and played under in its player.
constexpr int Number(GameSound name) { return static_cast<int>(name); }
constexpr int Number(InterfaceSound name) { return static_cast<int>(name); }

// How the coloured blots look: in which palette (0 the usual one; 1 for red-green
// colour vision, 2 for blue-yellow, 3 of high contrast, told apart by every colour
// vision), and whether the symbol each colour carries is drawn larger. The pictures of
// coloured blots come in every look; another look than the usual lies beside the
// usual file, "clp/clp01-p2L.clp" for palette 2 with large symbols.
struct BlotLook {
  static constexpr int PaletteCount = 4;
  int palette = 0;
  bool largeSymbols = false;
  bool operator==(const BlotLook&) const = default;
};
inline constexpr Picture ColouredPictures[] = {Picture::Blots, Picture::SmallBlots, Picture::HostileBlots};

constexpr const PictureFile& Of(Picture name) { return Pictures[static_cast<int>(name)]; }
constexpr const PictureFile& Of(Background name) { return Backgrounds[static_cast<int>(name)]; }
constexpr const PictureFile& Of(Button name) { return Buttons[static_cast<int>(name)]; }

// The path in the game folder, for GameFile.
template <class Name>
std::string Path(Name name) {
  return std::string(Of(name).path);
}
// The path of the picture in the look; a picture without looks has the usual one.
inline std::string Path(Picture name, BlotLook look) {
  const std::string path = Path(name);
  const auto* coloured = std::find(std::begin(ColouredPictures), std::end(ColouredPictures), name);
  if (coloured == std::end(ColouredPictures) || look == BlotLook{}) return path;
  const std::size_t dot = path.rfind('.');
  return path.substr(0, dot) + "-p" + std::to_string(look.palette) + (look.largeSymbols ? "L" : "") + path.substr(dot);
}
inline std::string Path(GameSound name) { return std::string(GameSounds[static_cast<int>(name)]); }
inline std::string Path(InterfaceSound name) { return std::string(InterfaceSounds[static_cast<int>(name)]); }

// The file's name alone, as makeassets writes it into its folder.
template <class Name>
std::string FileName(Name name) {
  const std::string path = Path(name);
  return path.substr(path.find('/') + 1);
}

}  // namespace asset
