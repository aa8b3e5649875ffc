// The player's input on the field screen: launching, steering by mouse, keys and
// gamepad, the pacing of the steps in a tick, pauses and the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gamescreen/field_screen_fixture.h"
#include "platform/platform.h"

namespace {

constexpr int Left = Field::FieldLeft, Top = Field::FieldTop;
constexpr int Right = Left + Field::FieldWidth, Bottom = Top + Field::FieldHeight;
constexpr int EraserWidth = field_files::EraserWidth;

class FieldScreenInputTest : public FieldScreenTest {
protected:
  // As Start, with the small blot launched and at rest in the middle of the clipboard.
  ArrangedFieldScreen& Play(const std::string& map) {
    ArrangedFieldScreen& f = Start(map);
    f.OnLButtonDown(300, 300);
    SmallBlot& smallBlot = *f.Arrange().SmallBlots().front();
    smallBlot.Place(300, 400);
    smallBlot.SetVelocity(0, 0);
    return f;
  }
  static const Eraser& MainEraser(const FieldScreen& f) { return *f.TheField().FirstEraser(); }
};

TEST_F(FieldScreenInputTest, OnlyAClickOnTheClipboardLaunches) {
  const struct {
    int x, y;
    bool launches;
  } cases[] = {{700, 300, false},   {Left - 1, 300, false}, {300, Bottom + 1, false},
               {Left, Top, true},    {Right, Bottom, true},  {300, 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    FieldScreen& f = Start("1");
    machine->ShowCursor(true);
    f.OnLButtonDown(c.x, c.y);
    const SmallBlot& smallBlot = *f.TheField().SmallBlots().front();
    EXPECT_EQ(smallBlot.attachedTo == nullptr, c.launches);
    EXPECT_EQ(f.TheField().WaitingForLaunch(), !c.launches);
    EXPECT_EQ(LevelBanner() == nullptr, c.launches);
    EXPECT_EQ(StartHint() == nullptr, c.launches);
    EXPECT_EQ(machine->CursorShown(), !c.launches);
    if (c.launches) {
      EXPECT_NEAR(std::hypot(smallBlot.vx, smallBlot.vy), 0.3, 1e-12);
    }
  }
}

TEST_F(FieldScreenInputTest, AClickOnTheClipboardResumesAPausedGameWithoutLaunching) {
  for (const int ruledBy : {0, 1}) {
    FieldScreen& f = Start("1");
    f.GameRuledBy = ruledBy;
    f.Paused = true;
    f.OnLButtonDown(300, 300);
    EXPECT_FALSE(f.Paused);
    EXPECT_TRUE(f.TheField().WaitingForLaunch());
  }
}

TEST_F(FieldScreenInputTest, EachControlModeLaunchesByItsOwnInput) {
  for (const int ruledBy : {0, 1}) {
    SCOPED_TRACE(ruledBy == 0 ? "mouse" : "keyboard");
    FieldScreen& clicked = Start("1");
    clicked.GameRuledBy = ruledBy;
    clicked.OnLButtonDown(300, 300);
    EXPECT_EQ(clicked.TheField().WaitingForLaunch(), ruledBy == 1);

    FieldScreen& spaced = Start("1");
    spaced.GameRuledBy = ruledBy;
    spaced.OnKeyDown(platform::KeySpace, 0);
    EXPECT_EQ(spaced.TheField().WaitingForLaunch(), ruledBy == 0);
  }
}

// An arrow sends the eraser to that edge; letting go of it stops the eraser where it
// is, and letting go of the other arrow changes nothing.
// A key the player moved plays as the one it replaced, which no longer does.
TEST_F(FieldScreenInputTest, AMovedKeyLaunchesAndTheKeyItReplacedDoesNot) {
  ArrangedFieldScreen& f = Start("1");
  f.GameRuledBy = 1;
  f.Keys = {{"Launch", "X"}};
  f.OnKeyDown(platform::KeySpace, 0);
  EXPECT_TRUE(f.TheField().WaitingForLaunch());
  f.OnKeyDown('X', 0);
  EXPECT_FALSE(f.TheField().WaitingForLaunch());
}

TEST_F(FieldScreenInputTest, ArrowsSteerTheEraserAndReleasingOneStopsItThatWay) {
  FieldScreen& f = Start("1");
  f.GameRuledBy = 1;
  f.ApplyOptions();
  f.OnKeyDown(platform::KeyLeft, 0);
  f.OnTick(30);
  ASSERT_LT(MainEraser(f).vx, 0);
  f.OnKeyUp(platform::KeyRight, 0);  // the other way: nothing changes
  f.OnTick(30);
  EXPECT_LT(MainEraser(f).vx, 0);
  f.OnKeyUp(platform::KeyLeft, 0);
  f.OnTick(30);
  f.OnTick(30);
  EXPECT_NEAR(MainEraser(f).vx, 0, 0.1);
  f.OnKeyDown(platform::KeyRight, 0);
  f.OnTick(30);
  EXPECT_GT(MainEraser(f).vx, 0);
}

// Thirty steps of one millisecond: fifteen at once, then a sleep until half the
// tick has passed, then fifteen more. The field reaches the screen in between. A tick
// that comes late runs the same thirty: a busy machine plays in slow motion, not in jumps.
TEST_F(FieldScreenInputTest, ATickRunsThirtyStepsInTwoBatchesHalfATickApart) {
  for (const int elapsed : {30, 90}) {
    SCOPED_TRACE(elapsed);
    ArrangedFieldScreen& f = Play("1");  // one blot far away, so the level isn't cleared under the test
    SmallBlot& smallBlot = *f.Arrange().SmallBlots().front();
    smallBlot.SetVelocity(0.3, 0.2);
    const double x = smallBlot.x, y = smallBlot.y;
    const std::uint32_t start = machine->Ticks();
    const int flushes = machine->FlushCount();
    f.OnTick(elapsed);
    EXPECT_NEAR(smallBlot.x, x + 9, 1e-9);
    EXPECT_NEAR(smallBlot.y, y + 6, 1e-9);
    EXPECT_EQ(machine->Ticks() - start, 15u);
    EXPECT_EQ(machine->FlushCount(), flushes + 1);
  }
}

// A slower game runs its share of the steps in each tick, the rest of a step carried
// on; the half tick between the two batches stays half a tick of the clock.
TEST_F(FieldScreenInputTest, AtALowerSpeedATickRunsItsShareOfTheSteps) {
  const struct {
    int speed;
    std::vector<int> steps;  // in each of the ticks
  } cases[] = {{100, {30, 30}}, {70, {21, 21}}, {50, {15, 15}}, {55, {16, 17, 16, 17}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    ArrangedFieldScreen& f = Play("1");
    f.Speed = c.speed;
    SmallBlot& smallBlot = *f.Arrange().SmallBlots().front();
    smallBlot.SetVelocity(0.1, 0);
    for (const int steps : c.steps) {
      const double x = smallBlot.x;
      const std::uint32_t start = machine->Ticks();
      f.OnTick(30);
      EXPECT_NEAR(smallBlot.x, x + 0.1 * steps, 1e-9);
      EXPECT_EQ(machine->Ticks() - start, 15u);
    }
  }
}

TEST_F(FieldScreenInputTest, NoStepsRunWhilePausedOrOver) {
  for (const bool paused : {true, false}) {
    ArrangedFieldScreen& f = Play("1");
    f.Paused = paused;
    if (!paused) f.EndGame();
    SmallBlot& smallBlot = *f.Arrange().SmallBlots().front();
    smallBlot.SetVelocity(0.3, 0.2);
    const double x = smallBlot.x;
    const std::uint32_t start = machine->Ticks();
    f.OnTick(30);
    EXPECT_EQ(smallBlot.x, x);
    EXPECT_EQ(machine->Ticks(), start);
  }
}

TEST_F(FieldScreenInputTest, ThePointerIsConfinedToTheErasersReachInMouseModeOnly) {
  const struct {
    int ruledBy;
    bool paused, demo, confined;
  } cases[] = {{0, false, false, true}, {1, false, false, false}, {0, true, false, false}, {0, false, true, false}};
  for (const auto& c : cases) {
    FieldScreen& f = Start("");
    window->PlaceWindow(100, 50, 800, 580);
    f.GameRuledBy = c.ruledBy;
    f.Paused = c.paused;
    f.demoRunning = c.demo;
    machine->ConfineCursor({0, 0, 1, 1});
    f.OnTick(30);
    ASSERT_EQ(machine->Confinement().has_value(), c.confined);
    if (!c.confined) continue;
    const Eraser& eraser = MainEraser(f);
    const platform::Rect& r = *machine->Confinement();
    EXPECT_EQ(r.left, 100 + Left);
    EXPECT_EQ(r.right, 100 + Right);
    EXPECT_EQ(r.top, 50 + eraser.highestY);
    EXPECT_EQ(r.bottom, 50 + eraser.lowestY);
  }
}

TEST_F(FieldScreenInputTest, MouseModeSteersToThePointerAndHidesIt) {
  FieldScreen& f = Play("1");
  machine->SetCursor(100, 300);
  machine->ShowCursor(true);
  f.OnTick(30);
  EXPECT_LT(MainEraser(f).vx, 0);
  EXPECT_FALSE(machine->CursorShown());
}

// A resume by a click or a key holds the field still for half a second while the
// eraser blinks; in mouse mode the pointer goes back to the eraser, so that the click
// that resumed does not pull the eraser to where it was made.
// On calm screens the eraser stands still without blinking.
TEST_F(FieldScreenInputTest, AResumeHoldsTheFieldStillForHalfASecond) {
  for (const int ruledBy : {0, 1, 2}) {
    SCOPED_TRACE(ruledBy == 0 ? "mouse" : ruledBy == 1 ? "keyboard" : "keyboard, calm");
    ArrangedFieldScreen& f = Play("1");
    f.Calm = ruledBy == 2;
    f.GameRuledBy = std::min(ruledBy, 1);
    f.Pause();
    SmallBlot& smallBlot = *f.Arrange().SmallBlots().front();
    smallBlot.SetVelocity(0.3, 0.2);
    const double x = smallBlot.x;
    const Eraser& eraser = MainEraser(f);
    const double eraserX = eraser.x;
    if (ruledBy == 0) f.OnLButtonDown(100, 300);
    else f.OnKeyDown('A', 0);
    ASSERT_FALSE(f.Paused);
    int cursorX = 0, cursorY = 0;
    machine->CursorClientPos(cursorX, cursorY);
    if (ruledBy == 0) {
      EXPECT_EQ(cursorX, static_cast<int>(eraserX + EraserWidth / 2.0));
    }
    const Sprite* shown = ShownAt(eraser);
    ASSERT_NE(shown, nullptr);
    bool blinked = false;
    for (int t = 0; t < 480; t += 30) {
      f.OnTick(30);
      blinked = blinked || !shown->visible;
    }
    EXPECT_EQ(smallBlot.x, x);
    EXPECT_EQ(eraser.x, eraserX);
    EXPECT_EQ(blinked, !f.Calm);
    f.OnTick(30);
    f.OnTick(30);
    EXPECT_GT(smallBlot.x, x) << "after the beat the game goes on";
    EXPECT_TRUE(shown->visible);
    EXPECT_NEAR(eraser.x, eraserX, 1) << "the eraser stays where it was";
  }
}

TEST_F(FieldScreenInputTest, AGamepadSteersAndLaunchesAsTheKeyboardAndTakesOverFromTheMouse) {
  FieldScreen& f = Start("1");
  ASSERT_EQ(f.GameRuledBy, 0);
  f.OnKeyDown(platform::KeyPadLeft, 0);
  EXPECT_EQ(f.GameRuledBy, 1) << "the gamepad steers as the keyboard does";
  EXPECT_FALSE(f.Paused);
  f.OnTick(30);
  EXPECT_LT(MainEraser(f).vx, 0);
  f.OnKeyUp(platform::KeyPadLeft, 0);

  f.OnKeyDown(platform::KeyPadA, 0);
  EXPECT_FALSE(f.TheField().WaitingForLaunch()) << "A launches";
  f.OnKeyDown(platform::KeyPadStart, 0);
  EXPECT_TRUE(f.Paused) << "Start pauses";
  f.OnKeyDown(platform::KeyPadStart, 0);
  EXPECT_TRUE(f.Paused);
  f.OnKeyDown(platform::KeyPadA, 0);
  EXPECT_FALSE(f.Paused) << "A goes on";
}

// Wherever play resumes, the eraser stays where it stands until it is steered.
TEST_F(FieldScreenInputTest, TheEraserTargetIsResetWhereverPlayResumes) {
  const struct {
    const char* name;
    void (*call)(FieldScreen&);
  } cases[] = {
      {"ApplyOptions", [](FieldScreen& f) { f.ApplyOptions(); }},
      {"Resume", [](FieldScreen& f) { f.Resume(); }},
      {"OnChildClosed", [](FieldScreen& f) { f.OnChildClosed(nullptr, 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ArrangedFieldScreen& f = Start("1");
    f.GameRuledBy = 1;
    Eraser& eraser = *f.Arrange().Erasers().front();
    eraser.x = 200;
    c.call(f);
    f.OnTick(30);
    EXPECT_EQ(eraser.x, 200);
  }
}

TEST_F(FieldScreenInputTest, PageKeysPageThroughTheLevelsInCustomModeOnly) {
  const std::string levels = "level#2 = { map = \"2\" }\nlevel#3 = { map = \"3\" }\nmasterlevelend = 3\n";
  for (const int skill : {CustomSkill, NoviceSkill}) {
    SCOPED_TRACE(skill);
    FieldScreen& f = Start("1", levels);
    f.Skill = skill;
    f.NewGame();
    f.OnKeyDown(platform::KeyPageUp, 0);
    EXPECT_EQ(f.TheField().LevelNumber(), skill == CustomSkill ? 2 : 1);
    f.OnKeyDown(platform::KeyPageDown, 0);
    f.OnKeyDown(platform::KeyPageDown, 0);
    EXPECT_EQ(f.TheField().LevelNumber(), skill == CustomSkill ? 3 : 1);
    f.OnKeyDown(platform::KeyEnd, 0);
    EXPECT_EQ(f.TheField().LevelNumber(), skill == CustomSkill ? 3 : 1);
  }
}

// Paged to while paused, a level's banner waits for play to go on rather than cover
// the pause note.
TEST_F(FieldScreenInputTest, ALevelPagedToWhilePausedShowsItsBannerOnResume) {
  FieldScreen& f = Start("1", "level#2 = { map = \"2\" }\nmasterlevelend = 2\n");
  f.Skill = CustomSkill;
  f.NewGame();
  f.Paused = true;
  f.OnKeyDown(platform::KeyPageUp, 0);
  ASSERT_EQ(f.TheField().LevelNumber(), 2);
  EXPECT_EQ(LevelBanner(), nullptr);
  EXPECT_EQ(StartHint(), nullptr);
  f.OnLButtonDown(300, 300);
  EXPECT_FALSE(f.Paused);
  EXPECT_NE(LevelBanner(), nullptr);
  EXPECT_NE(StartHint(), nullptr);
}

}  // namespace
