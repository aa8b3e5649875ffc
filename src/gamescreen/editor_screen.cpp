// The level editor: building its screen, showing the level being edited, and the
// set's file.
#include "gamescreen/editor_screen.h"

#include <chrono>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "data/atomic_file.h"
#include "data/game_folder.h"
#include "game/bonus.h"
#include "gfx/button.h"
#include "gfx/text_card.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

// Rows of the hexagonal grid lie this far apart, as the field lays them out.
const double RowStep = std::sqrt(static_cast<double>(Field::CellSize * Field::CellSize * 3 / 4)) + 1.0;
// Odd rows sit this far to the right of even ones, and a cell's centre lies this far in from its
// left and top edges. RowStep rounds down in integer arithmetic before the square root: with a
// CellSize of 40, 40*40*3/4 is 1200, giving about 34.64, plus 1 makes 35.64.
constexpr int HalfCell = Field::CellSize / 2;
// The maker's pause before the level is tried, and the seeds it is tried on.
constexpr int TrialPause = 500;
// Fixed seeds. Test play, by contrast, seeds its field from the machine's ticks.
const std::vector<std::uint32_t> TrialSeeds{1, 2, 3};

// The panel: a sheet over the game's panel, the level's card at its top, the palette,
// the keys of the grid, then the controls.
constexpr int PanelX = 645, PanelY = 45, PanelWidth = 150, PanelHeight = 530;
// The level's card sits inside the panel. 650 - 645 leaves 5 pixels on the left, and 790 against
// 795 leaves 5 on the right.
constexpr int CardX = 650, CardY = 49, CardWidth = 140, CardHeight = 62;
// While a level is tried the card covers the panel's title card, as the watching screen's does.
constexpr int TestCardHeight = 75;
// Four palette cells of 34 pixels make 136 pixels, the same width as the controls. PaletteY is 5
// pixels below the level card's foot (49 + 62 = 111).
constexpr int PaletteX = 652, PaletteY = 116, PaletteColumns = 4, PaletteCell = 34;
// The keys card ends at 310, just above the first control at 313.
constexpr int KeysY = 220, KeysHeight = 90;
// Control row r stands at ControlsY + r * ControlPitch, so 22-pixel buttons leave a 1-pixel gap.
// Row 10 spans 543 to 565, inside the panel's foot at 575.
constexpr int ControlsX = 652, ControlsY = 313, ControlWidth = 136, ControlHeight = 22, ControlPitch = 23;
// The - and + buttons beside Bonus. Bonus is 136 - 52 - 4 = 80 wide, - spans 734 to 760 and +
// spans 762 to 788, with 2 pixels between each.
constexpr int SmallControl = 26;
// The lines under the grid, over the clipboard's foot where no blot may stand: the
// level's centring and bonuses, the checks, and how the level plays.
constexpr int LinesY = 528, LineHeight = 18, LevelKeysY = LinesY - LineHeight - 1;
// In front of the number displays of the panel (-1000), which the sheet covers.
constexpr double GridDepth = 5, CellDepth = -1, CursorDepth = -20, SheetDepth = -1001, OnSheetDepth = -1002,
                 MarkDepth = -1003;
// Key is made transparent with SetColorKey. It is the background of the grid's dots and the inside
// of every ring.
constexpr std::uint32_t Key = 0xFF00FF, GridDot = 0xC8C0D8, CursorInk = 0x8000B4, AlarmInk = 0xB01030;
// The frame an eyed blot shows in the palette and on the grid.
constexpr int EyedRestFrame = 4;

// A ring of ink around a cell: the cursor, and the mark of the picked paint.
std::unique_ptr<Bitmap> Ring(int size, int thickness) {
  // The whole square is filled with ink, then its inside is filled with Key and keyed out, which
  // leaves a border thickness pixels wide. With size 34 and thickness 2, the hole spans 2 to 32.
  auto ring = std::make_unique<Bitmap>();
  ring->Allocate(size, size, CursorInk);
  ring->fillColor = Key;
  ring->Fill(Rect{thickness, thickness, size - thickness, size - thickness});
  ring->SetColorKey(Key);
  return ring;
}

}  // namespace

EditorScreen::EditorScreen(Window& owner) : ScreenApart(owner) {}

// StopTrial raises the stop flag before waiting, so destruction does not wait out a whole trial.
EditorScreen::~EditorScreen() { StopTrial(); }

// Odd rows are shifted by half a cell, which interlocks the hexagonal rows. Row 1, column 2 gives
// FieldLeft + 2 * CellSize + HalfCell.
int EditorScreen::CellLeft(int row, int column) {
  return Field::FieldLeft + column * Field::CellSize + (row % 2 ? HalfCell : 0);
}

// Each row's top is truncated on its own, so rounding does not build up down the grid. With a
// RowStep of 35.64, row 3 starts 106 pixels down.
int EditorScreen::CellTop(int row) { return Field::FieldTop + static_cast<int>(row * RowStep); }

// This is the inverse of CellLeft and CellTop, using rectangular bands rather than hexagon
// outlines. A point in the first half-cell of an odd row gives a negative left, hence column -1
// and false. A point above or left of the field, or past the last row or cell, also returns false.
bool EditorScreen::CellAt(int x, int y, int& row, int& column) {
  if (x < Field::FieldLeft || y < Field::FieldTop) return false;
  row = static_cast<int>((y - Field::FieldTop) / RowStep);
  const int left = x - Field::FieldLeft - (row % 2 ? HalfCell : 0);
  column = left < 0 ? -1 : left / Field::CellSize;
  return row < LevelEditing::Rows && column >= 0 && column < LevelEditing::RowCells;
}

// Nothing here is the player's file's: it is neither read nor written.
void EditorScreen::Build() {
  // The base screen is built first. Then the editor's own sprites are added, and they are sorted
  // by depth at the end.
  ScreenApart::Build();
  auto grid = std::make_unique<Sprite>();
  auto dots = std::make_unique<Bitmap>();
  // One field-sized bitmap, transparent except for a 4 by 4 dot at every cell's centre. The
  // positions are relative to the bitmap, hence the subtraction of FieldLeft and FieldTop.
  dots->Allocate(Field::FieldWidth, Field::FieldHeight, Key);
  dots->fillColor = GridDot;
  for (int row = 0; row < LevelEditing::Rows; ++row) {
    for (int column = 0; column < LevelEditing::RowCells; ++column) {
      const int x = CellLeft(row, column) - Field::FieldLeft + HalfCell, y = CellTop(row) - Field::FieldTop + HalfCell;
      dots->Fill(Rect{x - 2, y - 2, x + 2, y + 2});
    }
  }
  dots->SetColorKey(Key);
  grid->AddFrame(std::move(dots));
  grid->width = Field::FieldWidth;
  grid->height = Field::FieldHeight;
  grid->x = Field::FieldLeft;
  grid->y = Field::FieldTop;
  grid->z = GridDepth;
  grid->moving = false;
  // Only a raw pointer to the adopted sprite is kept, for later moving and showing.
  grid_ = Adopt(grid);
  auto cursor = std::make_unique<Sprite>();
  cursor->AddFrame(Ring(Field::CellSize, 3));
  cursor->width = cursor->height = Field::CellSize;
  cursor->z = CursorDepth;
  cursor->moving = false;
  cursor_ = Adopt(cursor);
  // A smaller depth stands in front. The sheet at -1001 hides the panel's numbers at -1000, the
  // cards at -1002 lie on the sheet, and the palette mark at -1003 lies on the paint pictures.
  cover_ = AddCard(PanelX, PanelY, PanelWidth, PanelHeight, SheetDepth);
  levelCard_ = AddCard(CardX, CardY, CardWidth, CardHeight, OnSheetDepth);
  keysCard_ = AddCard(CardX, KeysY, CardWidth, KeysHeight, OnSheetDepth);
  // The keys card is written only once, here. Its first line is bold, as WriteCard makes every
  // first line.
  WriteCard(*keysCard_, CardWidth, KeysHeight, 1,
            {"Arrows: move the cursor", "Space: paint   Del: erase", "Shift+arrows: paint along",
             "0-8, X, Y, Z: pick paint", "Shift+PgUp/Dn: move level", "Ctrl+T, Ctrl+A: title, author",
             "Mouse: left paints, right erases"},
            8);
  checkCard_ = AddCard(Field::FieldLeft, LinesY, Field::FieldWidth, LineHeight, CursorDepth);
  // The level-keys line sits one line above LinesY with a 1-pixel gap, and the playability line
  // sits one line below it.
  levelKeysCard_ = AddCard(Field::FieldLeft, LevelKeysY, Field::FieldWidth, LineHeight, CursorDepth);
  playabilityCard_ = AddCard(Field::FieldLeft, LinesY + LineHeight, Field::FieldWidth, LineHeight, CursorDepth);
  // The test card takes the level card's place but is taller. ShowEditing shows exactly one of the
  // two.
  testCard_ = AddCard(CardX, CardY, CardWidth, TestCardHeight, OnSheetDepth);
  AddPalette();
  AddControls();
  SortSprites();
}

// The k-th paint goes to column k % 4, row k / 4. For example, k = 5 lands at (652 + 34, 116 +
// 34). PaletteAt and ShowCursor use the same formula, so all three must change together.
void EditorScreen::AddPalette() {
  for (std::size_t k = 0; k < LevelEditing::Paints.size(); ++k) {
    auto picture = PaintPicture(LevelEditing::Paints[k]);
    const int column = static_cast<int>(k) % PaletteColumns, row = static_cast<int>(k) / PaletteColumns;
    // The offsets are added because PaintPicture has already set the centring inset.
    picture->x += PaletteX + column * PaletteCell;
    picture->y += PaletteY + row * PaletteCell;
    picture->z = OnSheetDepth;
    palette_.push_back(Adopt(picture));
  }
  // A thinner ring that ShowCursor moves onto the picked paint.
  auto mark = std::make_unique<Sprite>();
  mark->AddFrame(Ring(PaletteCell, 2));
  mark->width = mark->height = PaletteCell;
  mark->z = MarkDepth;
  mark->moving = false;
  paletteMark_ = Adopt(mark);
}

void EditorScreen::AddControls() {
  // The Previous and Next buttons are each 66 wide, at 652 and 722, with 4 pixels between them.
  const int half = (ControlWidth - 4) / 2;
  // Here y is a row number, not pixels. Every EditControl except Count has exactly one entry, and
  // OnButtonClick finds a button's kind by its index in controls_.
  const struct {
    EditControl which;
    const char* label;
    int x, y, width;
  } places[] = {
      {EditControl::Undo, "Undo (Ctrl+Z)", ControlsX, 0, ControlWidth},
      {EditControl::Redo, "Redo (Ctrl+Y)", ControlsX, 1, ControlWidth},
      {EditControl::Previous, "< (PgUp)", ControlsX, 2, half},
      {EditControl::Next, "(PgDn) >", ControlsX + ControlWidth - half, 2, half},
      {EditControl::Add, "Add level (A)", ControlsX, 3, ControlWidth},
      {EditControl::Copy, "Copy level (C)", ControlsX, 4, ControlWidth},
      {EditControl::Delete, "Delete level (D)", ControlsX, 5, ControlWidth},
      {EditControl::TestPlay, "Test play (F5, T)", ControlsX, 6, ControlWidth},
      {EditControl::Save, "Save (Ctrl+S)", ControlsX, 7, ControlWidth},
      {EditControl::Leave, "Leave (Esc)", ControlsX, 8, ControlWidth},
      {EditControl::Centre, "Centre in play (M)", ControlsX, 9, ControlWidth},
      {EditControl::Bonus, "Bonus (B)", ControlsX, 10, ControlWidth - 2 * SmallControl - 4},
      {EditControl::Fewer, "-", ControlsX + ControlWidth - 2 * SmallControl - 2, 10, SmallControl},
      {EditControl::More, "+", ControlsX + ControlWidth - SmallControl, 10, SmallControl},
  };
  for (const auto& place : places) {
    auto button = TextButton(Owner().lettering, place.label, place.width, ControlHeight);
    button->x = place.x;
    button->y = ControlsY + place.y * ControlPitch;
    button->z = OnSheetDepth;
    controls_[static_cast<int>(place.which)] = Adopt(button);
  }
}

// A blank card with no lines, to be written later.
Sprite* EditorScreen::AddCard(int x, int y, int width, int height, double z) {
  auto card = std::make_unique<Sprite>();
  card->AddFrame(Card(Owner().lettering, width, height, CardEdge, 0, {}));
  card->width = width;
  card->height = height;
  card->x = x;
  card->y = y;
  card->z = z;
  card->moving = false;
  return Adopt(card);
}

// Replaces the card's picture outright. The first line is bold, and size is the font size of every
// line.
void EditorScreen::WriteCard(Sprite& card, int width, int height, int edge, const std::vector<std::string>& lines,
                             int size) {
  std::vector<CardLine> cardLines;
  for (const std::string& line : lines) cardLines.push_back({line, CardFont(size, 0)});
  if (!cardLines.empty()) cardLines.front().font.style = FontSpec::Bold;
  card.ClearImages();
  card.AddFrame(Card(Owner().lettering, width, height, CardEdge, edge, cardLines));
  card.width = width;
  card.height = height;
  card.MarkChanged();
}

// Pictures are placed relative to their cell: the caller adds the cell's or palette slot's
// position. 'x' and 'z' are centred by their own width, and digits by the blot's measured width.
// 'y' keeps an inset of 0.
std::unique_ptr<Sprite> EditorScreen::PaintPicture(char paint) const {
  std::unique_ptr<Sprite> picture;
  int inset = 0;
  switch (paint) {
    case 'x':
      picture = std::make_unique<Sprite>(&PictureOf(Look::HostileBlot));
      picture->SetFrame(0, 0);
      break;
    case 'y':
      picture = std::make_unique<Sprite>(&PictureOf(Look::EyedBlot));
      picture->SetFrame(EyedRestFrame, -1);
      break;
    case 'z':
      picture = std::make_unique<Sprite>(&PictureOf(Look::MovingEyedBlot));
      picture->SetFrame(0, -1);
      break;
    default:
      picture = std::make_unique<Sprite>(&PictureOf(Look::Blot));
      // The digit's value is the second frame argument, so '3' gives 3.
      picture->SetFrame(0, paint - '0');
      inset = (Field::CellSize - measures_.blot.width) / 2;
      break;
  }
  // Movers stand in the middle of their cell.
  if (paint == 'x' || paint == 'z') inset = (Field::CellSize - picture->width) / 2;
  picture->x = inset;
  picture->y = inset;
  picture->stopped = true;
  picture->moving = false;
  // Only the two movers are blended.
  picture->blended = paint == 'x' || paint == 'z';
  return picture;
}

// If exists fails, it returns false and a new set is made for that path. A file that does not read
// as a set leaves the current editing untouched. The picked paint and bonus kind carry over from
// any earlier edit; the cursor is reset.
bool EditorScreen::Edit(const std::string& path, std::string& why) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) {
    const LevelSetReading reading = ReadLevelSetFile(path, params_, measures_);
    if (!reading.set) {
      why = reading.error;
      return false;
    }
    editing_ = std::make_unique<LevelEditing>(*reading.set);
  } else {
    editing_ = std::make_unique<LevelEditing>(LevelEditing::NewSet());
  }
  path_ = path;
  cursorRow_ = cursorColumn_ = 0;
  saveLine_.clear();
  testing_ = false;
  TakeBannersDown();
  // Drops whatever bodies a game on this screen left behind.
  DropAllBodies();
  ShowEditing(true);
  Show();
  ShowLevel();
  Redraw();
  return true;
}

// The test card is shown exactly when the editing sprites are hidden. The playability line needs
// text as well.
void EditorScreen::ShowEditing(bool shown) {
  for (Sprite* sprite : {grid_, cursor_, paletteMark_, cover_, levelCard_, keysCard_, checkCard_, levelKeysCard_}) {
    ShowSprite(sprite, shown);
  }
  ShowSprite(playabilityCard_, shown && !playability_.empty());
  ShowSprite(testCard_, !shown);
  for (Sprite* sprite : palette_) ShowSprite(sprite, shown);
  for (Sprite* sprite : cells_) ShowSprite(sprite, shown);
  for (Button* button : controls_) ShowSprite(button, shown);
}

// ScheduleTrial comes last and compares the level's text, so redisplaying an unchanged level keeps
// the running trial and its verdict.
void EditorScreen::ShowLevel() {
  ShowCells();
  ShowCursor();
  ShowChecks();
  ShowLevelKeys();
  ShowPanel();
  ScheduleTrial();
}

// Every change to the level's text resets the countdown to 500 ms. A trial therefore begins only
// once the level has stayed unchanged that long, and any trial under way is stopped first.
void EditorScreen::ScheduleTrial() {
  const std::string level = editing_->CurrentAsFirst(true).Write();
  if (level == trialLevel_) return;
  trialLevel_ = level;
  StopTrial();
  trialDueMs_ = TrialPause;
  ShowPlayability("Playing the level to see whether it can be finished...");
}

// The countdown is reduced by each tick's elapsed time. With 16 ms ticks, 500 reaches 0 or below
// on the 32nd tick, and the trial thread is then started.
void EditorScreen::FollowTrial(int elapsed) {
  if (trialDueMs_ >= 0 && (trialDueMs_ -= elapsed) <= 0) {
    trialDueMs_ = -1;
    GameParams params;
    ConfigTree config = LevelAlone(params);
    trialStop_ = std::make_shared<std::atomic<bool>>(false);
    // The lambda captures copies, so the thread reads nothing of the screen. The stop flag is
    // shared so that StopTrial can raise it.
    trial_ = std::async(std::launch::async, [config = std::move(config), params, measures = measures_, stop = trialStop_] {
      return TryLevel(config, params, measures, 1, TrialSeeds, *stop);
    });
  }
  // wait_for with zero time only polls, so a tick never blocks. get() empties the future, so each
  // verdict is shown once.
  if (!trial_.valid() || trial_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const LevelTrial trial = trial_.get();
  // An interrupted trial leaves the playability line as it was.
  if (!trial.interrupted) ShowPlayability(TrialText(trial));
}

// The trial checks the flag every few milliseconds of its time: the wait is short.
void EditorScreen::StopTrial() {
  // The result of a stopped trial is thrown away. A new flag is made for each trial, so an old
  // thread's flag is never reused.
  trialDueMs_ = -1;
  if (trialStop_) *trialStop_ = true;
  if (trial_.valid()) trial_.wait();
  trial_ = {};
}

void EditorScreen::ShowLevelKeys() {
  int hidden = 0;
  // The sum over all bonus kinds: counts of 2 and 1 show "Bonuses in all: 3".
  for (int kind = 0; kind < BonusKindCount; ++kind) hidden += editing_->BonusCount(kind);
  const std::string bonus = std::string(BonusNames[bonusKind_]) + " (" + std::string(BonusKeys[bonusKind_]) + ") " +
                            std::to_string(editing_->BonusCount(bonusKind_));
  const std::string text = std::string("Centred in play: ") + (editing_->Centred() ? "yes" : "no") +
                           "     Bonus: " + bonus + "     Bonuses in all: " + std::to_string(hidden);
  levelKeysCard_->ClearImages();
  levelKeysCard_->AddFrame(
      Card(Owner().lettering, Field::FieldWidth, LineHeight, CardEdge, 0, {{text, CardFont(10, 0)}}));
  levelKeysCard_->MarkChanged();
}

void EditorScreen::Changed() {
  // Clears the save message so that the checks show again.
  saveLine_.clear();
  ShowLevel();
}

void EditorScreen::ShowCells() {
  // Every cell sprite is dropped and rebuilt on each change. Empty cells get none.
  for (Sprite* cell : cells_) RemoveSprite(cell);
  cells_.clear();
  for (int row = 0; row < LevelEditing::Rows; ++row) {
    for (int column = 0; column < LevelEditing::RowCells; ++column) {
      const char cell = editing_->CellAt(row, column);
      if (cell == LevelEditing::Empty) continue;
      auto picture = PaintPicture(cell);
      picture->x += CellLeft(row, column);
      picture->y += CellTop(row);
      picture->z = CellDepth;
      cells_.push_back(Adopt(picture));
    }
  }
  SortSprites();
}

void EditorScreen::ShowCursor() {
  cursor_->x = CellLeft(cursorRow_, cursorColumn_);
  cursor_->y = CellTop(cursorRow_);
  cursor_->MarkChanged();
  // picked_ only takes characters that Pick found in Paints, so index is a palette position.
  const auto index = static_cast<int>(LevelEditing::Paints.find(picked_));
  paletteMark_->x = PaletteX + index % PaletteColumns * PaletteCell;
  paletteMark_->y = PaletteY + index / PaletteColumns * PaletteCell;
  paletteMark_->MarkChanged();
}

void EditorScreen::ShowPanel() {
  // A missing title falls back to the file's name. While a name is being typed, the raw text is
  // shown, even when empty, with an underscore as caret.
  std::string title = editing_->Title().empty() ? std::filesystem::path(path_).filename().string() : editing_->Title();
  std::string author = editing_->Author().empty() ? "(no author)" : "by " + editing_->Author();
  if (naming_ == Naming::Title) title = "Title: " + editing_->Title() + "_";
  if (naming_ == Naming::Author) author = "Author: " + editing_->Author() + "_";
  WriteCard(*levelCard_, CardWidth, CardHeight, 1,
            {"Level " + std::to_string(editing_->Level()) + " of " + std::to_string(editing_->LevelCount()), title,
             author, editing_->Unsaved() ? "changed, not saved" : "saved"},
            10);
}

// The level's own checks first; then what keeps the whole set from being played.
void EditorScreen::ShowChecks() {
  // The current level's fault comes first, then the whole set's. A save message replaces the line
  // while one is pending, but any fault still turns the line red.
  std::optional<std::string> fault = editing_->CurrentFault(params_, measures_);
  if (!fault) fault = editing_->Fault(params_, measures_);
  checkLine_ = saveLine_.empty() ? (fault ? "To mend: " + *fault : "Every level passes the game's checks") : saveLine_;
  FontSpec font = CardFont(10, FontSpec::Bold);
  if (fault) font.textColor = AlarmInk;
  checkCard_->ClearImages();
  checkCard_->AddFrame(Card(Owner().lettering, Field::FieldWidth, LineHeight, CardEdge, 0, {{checkLine_, font}}));
  checkCard_->MarkChanged();
}

void EditorScreen::ShowPlayability(const std::string& text) {
  // Kept so that ShowEditing knows whether to show the line. It stays hidden during test play.
  playability_ = text;
  playabilityCard_->ClearImages();
  playabilityCard_->AddFrame(
      Card(Owner().lettering, Field::FieldWidth, LineHeight, CardEdge, 0, {{text, CardFont(10, 0)}}));
  playabilityCard_->MarkChanged();
  ShowSprite(playabilityCard_, !testing_ && !text.empty());
}

bool EditorScreen::Save() {
  // Any fault in the set blocks saving. The message stays until the next change.
  if (const auto fault = editing_->Fault(params_, measures_)) {
    saveLine_ = "Not saved: " + *fault;
    ShowChecks();
    return false;
  }
  std::error_code ignored;
  // A failure here is left for the write to report.
  std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
  if (const WriteOutcome written = ReplaceFileAtomically(path_, WriteLevelSet(editing_->ToSet())); !written) {
    saveLine_ = "Not saved: " + path_ + ": " + std::strerror(written.error);
    ShowChecks();
    return false;
  }
  // Only a successful write marks the set saved, which turns the panel's last line to "saved".
  editing_->MarkSaved();
  saveLine_ = "Saved to " + path_;
  ShowChecks();
  ShowPanel();
  return true;
}

// The same layout as AddPalette, with half-open bounds. The point (686, 150) falls in slot 5, if
// there are that many paints.
bool EditorScreen::PaletteAt(int x, int y, char& paint) const {
  for (std::size_t k = 0; k < palette_.size(); ++k) {
    const int left = PaletteX + static_cast<int>(k) % PaletteColumns * PaletteCell,
              top = PaletteY + static_cast<int>(k) / PaletteColumns * PaletteCell;
    if (x >= left && x < left + PaletteCell && y >= top && y < top + PaletteCell) {
      paint = LevelEditing::Paints[k];
      return true;
    }
  }
  return false;
}

void EditorScreen::ShowTestCard() {
  WriteCard(*testCard_, CardWidth, TestCardHeight, 1,
            {"Trying level " + std::to_string(editing_->Level()), "Esc: back to", "the editor"}, 11);
}
