/*
 * Checks a recorded game without a window: reads the replay file, builds a fresh field from the
 * game folder's levels, plays the recording back on it and prints the verdict. Every failure, from
 * reading the file to loading the data or a differing playback, prints its reason on the error
 * stream and returns 1.
 */
#include "app/replay_check.h"

#include <exception>

#include "data/replay_file.h"
#include "game/replay_playback.h"
#include "gamescreen/field_pictures.h"

namespace {

// Any skill number other than the three named ones prints as "custom".
std::string SkillName(int skill) {
  switch (skill) {
    case NoviceSkill: return "novice";
    case ExpertSkill: return "expert";
    case MasterSkill: return "master";
    default: return "custom";
  }
}

}  // namespace

int VerifyReplay(const std::string& file, const std::filesystem::path& gameFolder, std::ostream& out,
                 std::ostream& error) {
  const ReplayReading reading = ReadReplayFile(file);
  // A missing or unreadable file is told apart from one that was read but is damaged.
  if (!reading.found) {
    error << "cannot read " << file << ": " << reading.error << "\n";
    return 1;
  }
  if (!reading.ok) {
    error << "damaged: " << reading.error << "\n";
    return 1;
  }
  const Replay& replay = reading.replay;
  // Loading the level set or playing back may throw; the catch below turns that into exit code 1.
  try {
    LevelSet set = LoadLevelSet(GameFolder(gameFolder));
    Field field(std::move(set.config), set.params, std::move(set.measures));
    const PlaybackVerdict verdict = PlayBack(replay, field, set.hash);
    // Any outcome other than Same fails the check.
    if (verdict.outcome != PlaybackVerdict::Outcome::Same) {
      error << VerdictText(verdict, replay) << "\n";
      return 1;
    }
  } catch (const std::exception& failure) {
    error << "the game's data cannot be read: " << failure.what() << "\n";
    return 1;
  }
  out << "verified: " << (replay.player.empty() ? "(no name)" : replay.player) << ", score " << replay.finalScore
      << ", level " << replay.finalLevel << ", skill " << SkillName(replay.skill);
  // The rules took the same steps at any speed; a slower game says it had more time.
  if (replay.speed < FullSpeed) out << ", speed " << replay.speed << "%";
  out << "\n";
  return 0;
}
