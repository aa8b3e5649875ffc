#pragma once
// The keys and gamepad buttons of play, as the player moved them. The game screen
// keeps them by readable name ("Game.Options.Keys.<action>"); an action the player
// did not move has its default. A press reaches play as the default key of the action
// it is bound to, so the rest of the game knows the default keys alone.

#include <map>
#include <optional>
#include <string>

enum class PlayAction : int { Left, Right, Up, Down, Launch, Pause, PadLaunch, PadPause, Mute, Count };

inline constexpr int PlayActionCount = static_cast<int>(PlayAction::Count);

using KeyNames = std::map<std::string, std::string>;

// The action's stored name and the words the options show for it.
const char* ActionName(PlayAction action);
const char* ActionWords(PlayAction action);
int DefaultKey(PlayAction action);
// The key bound to the action now; a stored name no key has counts as the default.
int KeyOf(const KeyNames& keys, PlayAction action);
// What play reads for a press: the default key of the action the key is bound to,
// 0 for a default key whose action moved to another key, any other key as it is.
int KeyInForce(const KeyNames& keys, int pressed);
// Gives the action the key. Another action that had the key takes the action's
// old one, and is returned. A key without a name changes nothing.
std::optional<PlayAction> Bind(KeyNames& keys, PlayAction action, int key);
// Every action of play back to its default; names of other actions stay.
void ResetPlayKeys(KeyNames& keys);
