/*
 * Binds play actions to keys through one table of stored names, shown words and default keys,
 * indexed by the action's number. Every lookup falls back to the default key when no name is
 * stored or when the stored name names no key. KeyInForce turns a press back into a default key,
 * and Bind swaps keys so that no two actions hold the same one.
 */
#include "gamescreen/play_keys.h"

#include <iterator>

#include "platform/key_names.h"
#include "platform/platform.h"

namespace {

struct ActionInfo {
  const char* name;
  const char* words;
  int key;
};

constexpr ActionInfo Actions[] = {
    {"Left", "Left", platform::KeyLeft},
    {"Right", "Right", platform::KeyRight},
    {"Up", "Up", platform::KeyUp},
    {"Down", "Down", platform::KeyDown},
    {"Launch", "Launch", platform::KeySpace},
    {"Pause", "Pause", platform::KeyEscape},
    {"PadLaunch", "Pad launch", platform::KeyPadA},
    {"PadPause", "Pad pause", platform::KeyPadStart},
    {"Mute", "Sound off, on", 'M'},
};
// Rows are read by the enum's value, so they must follow PlayAction's order as well as its count.
static_assert(std::size(Actions) == PlayActionCount);

const ActionInfo& Info(PlayAction action) { return Actions[static_cast<int>(action)]; }

}  // namespace

const char* ActionName(PlayAction action) { return Info(action).name; }
const char* ActionWords(PlayAction action) { return Info(action).words; }
int DefaultKey(PlayAction action) { return Info(action).key; }

int KeyOf(const KeyNames& keys, PlayAction action) {
  const auto found = keys.find(ActionName(action));
  if (found == keys.end()) return DefaultKey(action);
  const int key = platform::KeyFromName(found->second);
  return key != 0 ? key : DefaultKey(action);
}

int KeyInForce(const KeyNames& keys, int pressed) {
  for (int each = 0; each < PlayActionCount; ++each) {
    // A bound key wins: with Launch moved to 'L', a press of 'L' reaches play as Space.
    if (KeyOf(keys, static_cast<PlayAction>(each)) == pressed) return DefaultKey(static_cast<PlayAction>(each));
  }
  for (int each = 0; each < PlayActionCount; ++each) {
    // A default key that no action holds belongs to an action bound elsewhere, so the press is
    // dropped.
    if (DefaultKey(static_cast<PlayAction>(each)) == pressed) return 0;
  }
  return pressed;
}

std::optional<PlayAction> Bind(KeyNames& keys, PlayAction action, int key) {
  if (platform::KeyName(key).empty()) return std::nullopt;
  const int old = KeyOf(keys, action);
  std::optional<PlayAction> swapped;
  for (int each = 0; each < PlayActionCount; ++each) {
    const auto other = static_cast<PlayAction>(each);
    // If several other actions held the key, the last one found is the one swapped.
    if (other != action && KeyOf(keys, other) == key) swapped = other;
  }
  const auto store = [&keys](PlayAction which, int bound) {
    // A default is kept as no entry at all, so a key moved back looks the same as one never moved.
    if (bound == DefaultKey(which)) keys.erase(ActionName(which));
    else keys[ActionName(which)] = platform::KeyName(bound);
  };
  store(action, key);
  if (swapped) store(*swapped, old);
  return swapped;
}

void ResetPlayKeys(KeyNames& keys) {
  for (int each = 0; each < PlayActionCount; ++each) keys.erase(ActionName(static_cast<PlayAction>(each)));
}
