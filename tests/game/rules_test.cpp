// The colour rules of a hit, groups and spreads, points and lives, and the end of a
// level.
#include <string>

#include "game/play_fixture.h"

namespace {

using RulesTest = PlayTest;

// The small blot hits the first blot of a level; the first matching rule decides. A
// blot of the small blot's colour waits far away, so that colours are shared.
TEST_F(RulesTest, EachPairOfColoursFollowsItsRule) {
  constexpr int Random = -2;  // any of the six colours
  const struct {
    int small, blot;
    int smallAfter, blotAfter;
    bool removed;
    int sound;
    int score;  // from 100, with 40 at the level's start
  } cases[] = {
      {White, White, White, Random, false, 5, 100},
      {Colour3, Crimson, Colour3, Crimson, false, 1, 40},
      {White, Crimson, White, Crimson, false, 1, 40},
      {Black, Crimson, Black, Crimson, false, 1, 40},
      {White, Colour4, Colour4, Colour4, false, 0, 100},
      {Colour2, Colour2, White, Colour2, true, 5, 102},
      {Black, Colour5, White, Colour5, true, 5, 102},
      {Colour3, White, Colour3, Colour3, false, 0, 100},
      {Colour3, Colour1, Colour1, Colour3, false, 0, 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.small << " hits " << c.blot);
    PlayField& f = Play(std::to_string(c.blot) + "$$$" + std::to_string(c.small));
    SmallBlot& smallBlot = *f.smallBlots_.front();
    Blot& blot = *f.cells_.front();
    smallBlot.SetColour(c.small);
    f.Score = 100;
    f.scoreAtLevelStart_ = 40;
    Approach(smallBlot, blot, 0.4);

    f.HitBlots();

    EXPECT_LT(smallBlot.vx, 0);  // it rebounded
    EXPECT_EQ(smallBlot.GetColour(), c.smallAfter);
    if (c.blotAfter == Random) {
      EXPECT_GE(blot.colour, Colour1);
      EXPECT_LE(blot.colour, Colour6);
    } else if (!c.removed) {
      EXPECT_EQ(blot.colour, c.blotAfter);
    }
    EXPECT_EQ(blot.dying, c.removed);
    EXPECT_EQ(blot.stub, c.removed);
    EXPECT_EQ(f.Score, c.score);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{c.sound, true}}));
  }
}

TEST_F(RulesTest, ABlotThatIsOnlyTouchedFromBehindIsNotHit) {
  PlayField& f = Play("2");
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.SetColour(Colour2);
  Approach(smallBlot, *f.cells_.front(), -0.4);  // overlapping, but moving away
  f.HitBlots();
  EXPECT_FALSE(f.cells_.front()->dying);
  EXPECT_TRUE(Sounds().empty());
}

// Rows of the grid lie 30.44 apart and odd rows are shifted by half a cell:
//   row 0:  2 1 1 2
//   row 1:   2 1 2
//   row 2:  - 1 2
// The four blots of colour 1 hang together; the 2s do not join them.
TEST_F(RulesTest, AGroupOfFourGoesTogetherForTwentyPointsTimesTheMultiplier) {
  for (const int multiplier : {1, 2}) {
    PlayField& f = Play("2112$212$-12");
    f.multiplier_ = multiplier;
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.SetColour(Colour1);
    Approach(smallBlot, *f.cells_[1], 0.4);

    f.HitBlots();

    int removed = 0;
    for (const Blot* cell : f.cells_) {
      if (cell->dying) {
        ++removed;
        EXPECT_EQ(cell->colour, Colour1);
      }
    }
    EXPECT_EQ(removed, 4);
    EXPECT_EQ(f.Score, 20 * multiplier);
    EXPECT_EQ(smallBlot.GetColour(), White);
  }
}

TEST_F(RulesTest, ARemovedBlotReleasesItsBonus) {
  PlayField& f = Play("3", "goodyspeed = 0.25\n", "plus100 = 1");
  Blot& blot = *f.cells_.front();
  ASSERT_NE(blot.bonus, nullptr);
  Bonus& bonus = *blot.bonus;
  EXPECT_EQ(f.RemoveBlotGroup(blot, 5), 6);
  EXPECT_TRUE(bonus.released);
  EXPECT_EQ(bonus.x, blot.x);
  EXPECT_EQ(bonus.y, blot.y);
  EXPECT_EQ(bonus.z, blot.z + 1);
  EXPECT_EQ(bonus.vy, 0.25);
  EXPECT_EQ(OnScreen(&bonus), 1);
}

TEST_F(RulesTest, TwoWhitesColourTheWholeWhiteRegionAlike) {
  PlayField& f = Play("00000$3");
  SmallBlot& smallBlot = *f.smallBlots_.front();
  Approach(smallBlot, *f.cells_[2], 0.4);
  f.HitBlots();
  const int colour = f.cells_[0]->colour;
  EXPECT_GE(colour, Colour1);
  EXPECT_LE(colour, Colour6);
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(f.cells_[k]->colour, colour) << k;
    EXPECT_TRUE(f.cells_[k]->spreadMark) << k;
  }
  EXPECT_EQ(smallBlot.GetColour(), White);
}

// A blot reached by an earlier spread keeps its colour, and the spread does not
// pass through it.
TEST_F(RulesTest, ASpreadStopsAtBlotsAnEarlierSpreadReached) {
  PlayField& f = Play("00000");
  f.cells_[2]->spreadMark = true;
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.SetColour(Colour3);
  Approach(smallBlot, *f.cells_[0], 0.4);
  f.HitBlots();
  const int expected[] = {Colour3, Colour3, White, White, White};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(f.cells_[k]->colour, expected[k]) << k;
  EXPECT_EQ(smallBlot.GetColour(), Colour3);
  EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(RulesTest, PointsEarnALifeForEveryMultiplePassed) {
  const struct {
    int score, points, multiplier, scoreAfter, livesGained;
  } cases[] = {
      {9990, 10020, 1, 20010, 2},  // two lives from one call
      {9990, 5, 2, 10000, 1},      // the multiplier counts
      {10010, -50, 1, 9960, 0},    // points lost take no life away
      {30, -50, 1, 0, 0},          // never below zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " + " << c.points);
    PlayField& f = Play("1", "gametype = 1\n");
    f.pointsPerLife_ = 10000;
    f.multiplier_ = c.multiplier;
    f.Score = c.score;
    const int lives = f.lives_;
    f.AddPoints(c.points);
    EXPECT_EQ(f.Score, c.scoreAfter);
    EXPECT_EQ(f.lives_, lives + c.livesGained);
  }
}

TEST_F(RulesTest, APointsPerLifeOfZeroGivesNoLives) {
  PlayField& f = Play("1");
  f.pointsPerLife_ = 0;
  const int lives = f.lives_;
  f.AddPoints(500);
  EXPECT_EQ(f.Score, 500);
  EXPECT_EQ(f.lives_, lives);
}

TEST_F(RulesTest, AHostileBlotThatHitsABlotExchangesColoursButNotWithCrimson) {
  for (const int blotColour : {Colour2, Crimson}) {
    PlayField& f = Play("x" + std::to_string(blotColour));
    HostileBlot& hostile = *f.hostileBlots_.front();
    hostile.SetColour(Colour5);
    Approach(hostile, *f.cells_[1], 0.3);
    f.HitBlots();
    EXPECT_LT(hostile.vx, 0);
    EXPECT_EQ(hostile.GetColour(), blotColour == Crimson ? Colour5 : Colour2);
    EXPECT_EQ(f.cells_[1]->colour, blotColour == Crimson ? Crimson : Colour5);
    EXPECT_TRUE(Sounds().empty());
  }
}

TEST_F(RulesTest, AnEyedBlotRepelsAndBlinks) {
  PlayField& f = Play("y");
  EyedBlot& eyed = *f.eyedBlots_.front();
  eyed.SetFrame(EyedBlot::RestFrame, -1);
  eyed.stopped = true;
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.SetColour(Colour2);
  Approach(smallBlot, eyed, 0.4);
  f.HitBlots();
  EXPECT_LT(smallBlot.vx, 0);
  EXPECT_EQ(smallBlot.GetColour(), Colour2);
  EXPECT_EQ(eyed.frameIndex, EyedBlot::RestFrame + 1);
  EXPECT_FALSE(eyed.stopped);
  EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST_F(RulesTest, TwoSmallBlotsExchangeColoursAndAMovingEyedBlotOnlyRebounds) {
  PlayField& f = Play("z");
  SmallBlot& first = *f.smallBlots_.front();
  SmallBlot& second = *f.NewSmallBlot(0);
  first.SetColour(Colour1);
  second.SetColour(Colour4);
  Park(second);
  Approach(first, second, 0.4);
  MovingEyedBlot& movingEyed = *f.movingEyedBlots_.front();
  movingEyed.x = 500, movingEyed.y = 100;

  f.HitMovers();
  EXPECT_EQ(first.GetColour(), Colour4);
  EXPECT_EQ(second.GetColour(), Colour1);
  EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{0, false}}));

  Approach(first, movingEyed, 0.4);
  movingEyed.vx = movingEyed.vy = 0;
  f.HitMovers();
  EXPECT_EQ(first.GetColour(), Colour4);
  EXPECT_EQ(movingEyed.GetColour(), NoColour);
  EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{1, false}}));
}

// A small blot (or a moving eyed blot, colour -1) meets a hostile small blot.
TEST_F(RulesTest, HostileSmallBlotRules) {
  const struct {
    int hostile, mover;
    bool attached;
    int hostileAfter, moverAfter;  // -2: any of the six colours
    bool destroyed, sound;
  } cases[] = {
      {White, Colour3, false, Colour3, Colour3, false, true},
      {White, White, false, -2, White, false, true},
      {Colour4, White, false, Colour4, Colour4, false, true},
      {Colour4, Colour4, false, Colour4, White, true, true},
      {Colour4, Black, false, Colour4, White, true, true},
      {Colour4, Colour2, false, Colour2, Colour4, false, true},
      {Colour4, Colour2, true, Colour4, Colour2, false, true},   // sound, no effect
      {Colour4, Colour4, true, Colour4, Colour4, false, false},  // only the rebound
      {Colour4, NoColour, false, Colour4, NoColour, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mover << " meets hostile " << c.hostile << (c.attached ? " attached" : ""));
    PlayField& f = Play("xz$$$" + std::to_string(c.mover == NoColour ? Colour1 : c.mover));
    HostileBlot& hostile = *f.hostileBlots_.front();
    hostile.SetColour(c.hostile);
    Park(hostile);
    hostile.x = 200;
    SmallBlot& mover = c.mover == NoColour ? static_cast<SmallBlot&>(*f.movingEyedBlots_.front()) : *f.smallBlots_.front();
    Park(*f.movingEyedBlots_.front());
    f.movingEyedBlots_.front()->x = 500;
    if (c.mover != NoColour) mover.SetColour(c.mover);
    if (c.attached) mover.attachedTo = f.erasers_.front();
    Approach(mover, hostile, 0.3);
    const int score = f.Score;

    f.HitMovers();

    EXPECT_EQ(f.hostileBlots_.empty(), c.destroyed);
    if (c.hostileAfter == -2) {
      EXPECT_GE(hostile.GetColour(), Colour1);
      EXPECT_LE(hostile.GetColour(), Colour6);
    } else {
      EXPECT_EQ(hostile.GetColour(), c.hostileAfter);
    }
    EXPECT_EQ(mover.GetColour(), c.moverAfter);
    EXPECT_EQ(f.Score, score + (c.destroyed ? 5 : 0));
    EXPECT_EQ(Sounds().size(), c.sound ? 1u : 0u);
  }
}

// When the last small blot's colour and the colours of the blots and hostile blots
// left are all different, and none is white or black, exchanges alone could never
// end the level: the small blot turns white instead.
TEST_F(RulesTest, AnExchangeThatCouldNeverEndTheLevelWhitensTheLastSmallBlot) {
  const struct {
    std::string map;  // the small blot (3) hits the first blot; x is a hostile 4
    bool secondSmallBlot, zeroid;
    bool whitened;
  } cases[] = {
      {"1$$$2", false, false, true},   {"1$$$28", false, false, true},  // crimson plays no part
      {"1$$$2x", false, false, true},  {"1$$$22", false, false, false},
      {"1$$$3", false, false, false},  {"1$$$0", false, false, false},
      {"1$$$7", false, false, false},  {"1$$$2", true, false, false},  // the other may pair it yet
      {"1$$$2", false, true, false},  // the zeroid's crimson blots come back
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.map << (c.secondSmallBlot ? " two small blots" : "")
                                    << (c.zeroid ? " zeroid" : ""));
    PlayField& f = Play(c.map);
    for (HostileBlot* hostile : f.hostileBlots_) {
      hostile->SetColour(Colour4);
      Park(*hostile);
      hostile->x = 500;
    }
    if (c.secondSmallBlot) {
      SmallBlot& second = *f.NewSmallBlot(0);
      second.SetColour(Colour5);
      Park(second);
      second.x = 100;
    }
    if (c.zeroid) f.ZeroidCells[4] = Colour2;
    SmallBlot& smallBlot = *f.smallBlots_.front();
    smallBlot.SetColour(Colour3);
    Approach(smallBlot, *f.cells_.front(), 0.4);

    f.HitBlots();

    EXPECT_LT(smallBlot.vx, 0);
    EXPECT_EQ(smallBlot.GetColour(), c.whitened ? White : Colour1);
    EXPECT_EQ(f.cells_.front()->colour, c.whitened ? Colour1 : Colour3);
    EXPECT_EQ(Sounds(), (std::vector<std::pair<int, bool>>{{0, true}}));
  }
}

TEST_F(RulesTest, AHostileBlotThatCouldNeverBeMatchedWhitensTheLastSmallBlot) {
  PlayField& f = Play("8x");
  HostileBlot& hostile = *f.hostileBlots_.front();
  hostile.SetColour(Colour4);
  Park(hostile);
  hostile.x = 200;
  SmallBlot& smallBlot = *f.smallBlots_.front();
  smallBlot.SetColour(Colour2);
  Approach(smallBlot, hostile, 0.3);
  f.HitMovers();
  EXPECT_EQ(smallBlot.GetColour(), White);
  EXPECT_EQ(hostile.GetColour(), Colour4);
}

TEST_F(RulesTest, TwoHostileBlotsExchangeDifferentColours) {
  PlayField& f = Play("xx");
  HostileBlot& a = *f.hostileBlots_[0];
  HostileBlot& b = *f.hostileBlots_[1];
  a.SetColour(Colour1);
  b.SetColour(Colour6);
  Park(b);
  Approach(a, b, 0.3);
  f.HitMovers();
  EXPECT_EQ(a.GetColour(), Colour6);
  EXPECT_EQ(b.GetColour(), Colour1);
}

TEST_F(RulesTest, ALevelIsClearedWhenOnlyCrimsonAndEyedBlotsAreLeft) {
  const struct {
    std::string map;
    bool cleared;
  } cases[] = {{"88y-z", true}, {"881", false}, {"88x", false}, {"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    EXPECT_EQ(Play(c.map).IsLevelCleared(), c.cleared);
  }
}

TEST_F(RulesTest, CrimsonFromAZeroidBonusEndsTheEffectInsteadOfTheLevel) {
  PlayField& f = Play("88", "goodyzerrox2period = 4000\n");
  f.ZeroidCells[1] = Colour2;
  f.EffectTimers[BonusKind::zerrox2] = 100;
  EXPECT_FALSE(f.IsLevelCleared());
  EXPECT_EQ(f.EffectTimers[BonusKind::zerrox2], 4100);
}

}  // namespace
