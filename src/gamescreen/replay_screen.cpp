/*
 * Lays out the watching controls and the card naming the game, then drives a field of the screen's
 * own from a Playback of the recording. Watch checks the recording against the level set's hash,
 * and only then takes it and starts over. StartOver drops the playback and recorder before
 * replacing the field they were made on, then makes them again. Each tick either skips, running a
 * fixed number of steps until the level number changes, or plays steps in proportion to the
 * elapsed time and the speed. Keys, mouse and buttons all end in the same control methods.
 */
#include "gamescreen/replay_screen.h"

#include <algorithm>
#include <vector>

#include "data/game_folder.h"
#include "game/field_hash.h"
#include "gfx/button.h"
#include "gfx/rich_text.h"
#include "gfx/text_card.h"
#include "platform/platform.h"
#include "shell/window.h"

namespace {

// The controls stand where the panel's menu buttons stood, in cards like theirs.
constexpr int ControlsX = 654, ControlsY = 339, ControlWidth = 131, ControlHeight = 24, ControlPitch = 27;
// The speed card fills the row between the two speed buttons, so it is 131 - 2 * 36 = 59 wide.
constexpr int SpeedButtonWidth = 36;
// The card naming the game covers the panel's title card.
constexpr int CardX = 650, CardY = 49, CardWidth = 135, CardHeight = 75;
constexpr int ControlDepth = -1, CardDepth = -1, StateDepth = -90;
// A skipped level runs this many steps a tick, so that the screen keeps answering.
constexpr int SkipStepsPerTick = 40'000;

}  // namespace

ReplayScreen::ReplayScreen(Window& owner) : ScreenApart(owner) {}

ReplayScreen::~ReplayScreen() = default;

// The level set once more, apart from the field the screen made: every restart
// starts a fresh field on it.
void ReplayScreen::LoadConfig() {
  ScreenApart::LoadConfig();
  // Watch compares each recording with this hash, and every restart hands it to the recorder.
  levelSetHash_ = LevelSetHash(config_, measures_);
}

void ReplayScreen::Build() {
  ScreenApart::Build();
  AddControls();
  auto state = std::make_unique<RichText>(Owner().lettering);
  state->z = StateDepth;
  state->moving = false;
  state_ = Adopt(state);
  SortSprites();
}

void ReplayScreen::AddControls() {
  const struct {
    WatchControl which;
    const char* label;
    int x, y, width;
  } places[] = {
      {WatchControl::Pause, "Pause (Space)", ControlsX, ControlsY, ControlWidth},
      // In the pause button's place while paused.
      {WatchControl::GoOn, "Go on (Space)", ControlsX, ControlsY, ControlWidth},
      {WatchControl::Slower, "-", ControlsX, ControlsY + ControlPitch, SpeedButtonWidth},
      {WatchControl::Faster, "+", ControlsX + ControlWidth - SpeedButtonWidth, ControlsY + ControlPitch,
       SpeedButtonWidth},
      {WatchControl::SkipLevel, "Next level (N)", ControlsX, ControlsY + 2 * ControlPitch, ControlWidth},
      {WatchControl::Restart, "Restart (R)", ControlsX, ControlsY + 3 * ControlPitch, ControlWidth},
      {WatchControl::Leave, "Leave (Esc)", ControlsX, ControlsY + 4 * ControlPitch, ControlWidth},
  };
  for (const auto& place : places) {
    auto button = TextButton(Owner().lettering, place.label, place.width, ControlHeight);
    button->x = place.x;
    button->y = place.y;
    button->z = ControlDepth;
    // Each button is stored at its WatchControl index, which ShowState and OnButtonClick rely on.
    controls_[static_cast<int>(place.which)] = Adopt(button);
  }
  // Left blank here; WriteCards writes the speed into it.
  speedShown_ = AddCard(ControlsX + SpeedButtonWidth, ControlsY + ControlPitch, ControlWidth - 2 * SpeedButtonWidth,
                        ControlHeight);
  card_ = AddCard(CardX, CardY, CardWidth, CardHeight);
}

// Blank until written.
Sprite* ReplayScreen::AddCard(int x, int y, int width, int height) {
  auto card = std::make_unique<Sprite>();
  card->AddFrame(Card(Owner().lettering, width, height, CardEdge, 0, {}));
  card->width = width;
  card->height = height;
  card->x = x;
  card->y = y;
  card->z = CardDepth;
  card->moving = false;
  return Adopt(card);
}

void ReplayScreen::WriteCards() {
  const int speedWidth = ControlWidth - 2 * SpeedButtonWidth;
  speedShown_->ClearImages();
  speedShown_->AddFrame(Card(Owner().lettering, speedWidth, ControlHeight, CardEdge, 0,
                             {{SpeedName(Speed()), CardFont(11, FontSpec::Bold)}}));
  speedShown_->width = speedWidth;
  speedShown_->height = ControlHeight;
  speedShown_->MarkChanged();
  const std::string name = replay_.player.empty() ? "(no name)" : replay_.player;
  card_->ClearImages();
  card_->AddFrame(Card(Owner().lettering, CardWidth, CardHeight, CardEdge, 1,
                       {{"Replay of", CardFont(10, FontSpec::Italic)},
                        {name, CardFont(13, FontSpec::Bold | FontSpec::Italic)},
                        {std::to_string(replay_.finalScore) + " points", CardFont(11, 0)},
                        {replay_.date, CardFont(10, 0)}}));
  card_->width = CardWidth;
  card_->height = CardHeight;
  card_->MarkChanged();
}

std::string ReplayScreen::SpeedName(double speed) {
  // Exact comparisons hold because Speed only returns entries of Speeds. The two fractions get
  // their own names, and the rest are truncated to whole numbers, so 4 gives "4x".
  if (speed == 0.25) return "1/4x";
  if (speed == 0.5) return "1/2x";
  return std::to_string(static_cast<int>(speed)) + "x";
}

bool ReplayScreen::Watch(Replay replay, std::string& why) {
  // The check comes before replay_ changes, so a refused recording leaves whatever was being
  // watched untouched.
  const PlaybackVerdict playable = Playable(replay, levelSetHash_);
  if (playable.outcome != PlaybackVerdict::Outcome::Same) {
    why = VerdictText(playable, replay);
    return false;
  }
  replay_ = std::move(replay);
  // Index 2 of Speeds, which is 1x.
  speed_ = 2;
  StartOver();
  Show();
  Redraw();
  return true;
}

void ReplayScreen::StartOver() {
  TakeBannersDown();
  DropAllBodies();
  // Both are reset before field_ is replaced, because they were made on the old field; below they
  // are made again on the new one.
  playback_.reset();
  recorder_.reset();
  field_ = std::make_unique<Field>(ConfigTree(config_), params_, measures_);
  // Nothing is recorded here; the recorder is only there for the calls the screen
  // shares with the game's.
  recorder_ = std::make_unique<GameRecorder>(*field_, levelSetHash_, GameVersion());
  playback_ = std::make_unique<Playback>(replay_, *field_);
  watchPaused_ = false;
  skipFrom_ = 0;
  owedSteps_ = 0;
  Paused = false;
  // The field's sound follows SoundOn, as Watch promises.
  if (sound_) sound_->enabled = SoundOn;
  GameOverDone();
  FollowField();
  WriteCards();
  ShowState();
}

void ReplayScreen::OnTick(int elapsed) {
  // A skip runs even while watching is paused, and a skip and normal play never run in the same
  // tick.
  if (skipFrom_) Skip();
  else if (!watchPaused_) PlaySteps(elapsed);
  FollowField();
  ShowEffects();
  FollowSkillAndScore();
  Screen::OnTick(elapsed);
}

void ReplayScreen::PlaySteps(int elapsed) {
  if (AtEnd()) return;
  // At 1/4x, a tick with elapsed 10 owes 2.5 steps: 2 run now and 0.5 waits for the next tick.
  owedSteps_ += elapsed * Speed();
  const auto steps = static_cast<std::uint64_t>(owedSteps_);
  owedSteps_ -= static_cast<double>(steps);
  playback_->Advance(steps);
  // The end message shows as soon as the end is reached.
  if (AtEnd()) ShowState();
}

// The level changes when the next one is laid out: the watcher sees it from its start.
void ReplayScreen::Skip() {
  playback_->Advance(SkipStepsPerTick);
  // The skip keeps going on later ticks while the field is still on the level it started from; a
  // new level number or the end of the recording stops it.
  if (field_->LevelNumber() == skipFrom_ && !AtEnd()) return;
  skipFrom_ = 0;
  ShowState();
}

void ReplayScreen::TogglePause() {
  // At the end there is nothing to pause, so the end message stays in place.
  if (AtEnd()) return;
  watchPaused_ = !watchPaused_;
  ShowState();
}

void ReplayScreen::ChangeSpeed(int step) {
  const int last = static_cast<int>(std::size(Speeds)) - 1;
  // Steps past either end stay at 1/4x or at 8x.
  speed_ = std::clamp(speed_ + step, 0, last);
  WriteCards();
}

void ReplayScreen::SkipLevel() {
  if (AtEnd()) return;
  skipFrom_ = field_->LevelNumber();
  ShowState();
}

void ReplayScreen::Restart() {
  StartOver();
  Redraw();
}

// The field's sounds stop with the screen; the one below takes over as it was.
void ReplayScreen::Leave() {
  skipFrom_ = 0;
  LeaveApart();
}

void ReplayScreen::ShowState() {
  ShowSprite(controls_[static_cast<int>(WatchControl::Pause)], !watchPaused_);
  ShowSprite(controls_[static_cast<int>(WatchControl::GoOn)], watchPaused_);
  std::string text;
  // At most one message shows, in this priority: a recording that went wrong, then its end, a skip
  // and a pause. When none applies, the text is hidden.
  if (playback_ && playback_->Verdict().outcome != PlaybackVerdict::Outcome::Same) {
    text = "This recording went wrong: " + VerdictText(playback_->Verdict(), replay_);
  } else if (AtEnd()) {
    text = "The end of the recording";
  } else if (skipFrom_) {
    text = "To the next level...";
  } else if (watchPaused_) {
    text = "Paused";
  }
  state_->ClearText();
  state_->visible = !text.empty();
  if (!text.empty()) {
    constexpr int Width = 420, Height = 60;
    state_->font = PaperInk(16);
    state_->width = Width;
    state_->height = Height;
    state_->x = CentredOnClipboard(Width);
    // Centred on the field's middle, with half of the 60 above it and half below.
    state_->y = Field::FieldTop + Field::FieldHeight / 2 - Height / 2;
    state_->AppendText(text, RichText::MarkupCentred, 0);
  }
  state_->MarkChanged();
}

void ReplayScreen::OnFieldEvent(const FieldEvent& event) {
  switch (event.kind) {
    // Nothing of the game watched is the player's to keep.
    case FieldEventKind::NextLevel: break;
    case FieldEventKind::GameOver: break;
    default: FieldScreen::OnFieldEvent(event); break;
  }
}

// The keys of the controls; a gamepad's A pauses, its d-pad sets the speed, its
// right shoulder skips, Y restarts and B leaves.
int ReplayScreen::OnKeyDown(int key, int modifiers) {
  // When a control has focus, Space, Enter and pad A press it; otherwise Space and pad A fall
  // through to the pause below.
  if (Focus() && (key == platform::KeySpace || key == platform::KeyEnter || key == platform::KeyPadA)) {
    PressFocused();
    return 0;
  }
  switch (key) {
    case platform::KeyEscape: case platform::KeyPadB: case platform::KeyBackspace: Leave(); return 0;
    case platform::KeySpace: case platform::KeyPause: case 'P': case platform::KeyPadA: TogglePause(); return 0;
    case platform::KeyLeft: case platform::KeyMinus: case platform::KeySubtract: case platform::KeyPadLeft:
      ChangeSpeed(-1);
      return 0;
    case platform::KeyRight: case platform::KeyPlus: case platform::KeyAdd: case platform::KeyPadRight:
      ChangeSpeed(1);
      return 0;
    case 'N': case platform::KeyPageDown: case platform::KeyPadRightShoulder: SkipLevel(); return 0;
    case 'R': case platform::KeyHome: case platform::KeyPadY: Restart(); return 0;
    case platform::KeyPadUp: MoveFocus(-1); return 0;
    case platform::KeyPadDown: MoveFocus(1); return 0;
    default: return Screen::OnKeyDown(key, modifiers);
  }
}

Control* ReplayScreen::OnMouseMove(int x, int y) {
  // Any mouse movement shows the cursor again.
  Owner().Machine().ShowCursor(true);
  return GameScreen::OnMouseMove(x, y);
}

// A click on the clipboard pauses and goes on.
Control* ReplayScreen::OnLButtonDown(int x, int y) {
  // A press inside the field's rectangle never reaches the panel's controls.
  if (x >= Field::FieldLeft && x < Field::FieldLeft + Field::FieldWidth && y >= Field::FieldTop &&
      y < Field::FieldTop + Field::FieldHeight) {
    TogglePause();
    return nullptr;
  }
  return GameScreen::OnLButtonDown(x, y);
}

Control* ReplayScreen::OnLButtonUp(int x, int y) { return GameScreen::OnLButtonUp(x, y); }

void ReplayScreen::OnButtonClick(Control* control) {
  // The panel's Exit leaves just as Esc does, and Minimise is the only panel button handed to the
  // base.
  if (control == ButtonOf(PanelButton::Exit)) {
    Leave();
    return;
  }
  if (control == ButtonOf(PanelButton::Minimise)) {
    GameScreen::OnButtonClick(control);
    return;
  }
  // A control that is not among controls_ gives the index Count, which does nothing.
  const auto pressed = std::find(std::begin(controls_), std::end(controls_), control);
  switch (static_cast<WatchControl>(pressed - std::begin(controls_))) {
    case WatchControl::Pause:
    case WatchControl::GoOn: TogglePause(); break;
    case WatchControl::Slower: ChangeSpeed(-1); break;
    case WatchControl::Faster: ChangeSpeed(1); break;
    case WatchControl::SkipLevel: SkipLevel(); break;
    case WatchControl::Restart: Restart(); break;
    case WatchControl::Leave: Leave(); break;
    case WatchControl::Count: break;
  }
}
