/*
 * Converts between key codes and readable names. KeyName tries, in order, the Named table, then
 * letters and digits as themselves, then F1 to F12 and Keypad 1 to 9, then SDL's scancode name for
 * codes in the unnamed range. KeyFromName tries the same sources in the same order and ignores
 * case. The function and keypad names are rebuilt through KeyName, so their spelling is the same
 * both ways.
 */
#include "platform/key_names.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/platform.h"

namespace platform {
namespace {

struct NamedKey {
  int key;
  const char* name;
};

// Checked first in both directions. Keypad 0 is listed here, so the Keypad rules below cover only
// 1 to 9.
constexpr NamedKey Named[] = {
    {KeyBackspace, "Backspace"}, {KeyTab, "Tab"}, {KeyEnter, "Enter"}, {KeyShift, "Shift"},
    {KeyControl, "Ctrl"}, {KeyAlt, "Alt"}, {KeyPause, "Pause"}, {KeyCapsLock, "Caps Lock"},
    {KeyEscape, "Escape"}, {KeySpace, "Space"}, {KeyPageUp, "Page Up"}, {KeyPageDown, "Page Down"},
    {KeyEnd, "End"}, {KeyHome, "Home"}, {KeyLeft, "Left"}, {KeyUp, "Up"}, {KeyRight, "Right"},
    {KeyDown, "Down"}, {KeyPrintScreen, "Print Screen"}, {KeyInsert, "Insert"}, {KeyDelete, "Delete"},
    {KeySystem, "Super"}, {KeyMenu, "Menu"}, {KeyNumpad0, "Keypad 0"}, {KeyAdd, "Keypad +"},
    {KeySubtract, "Keypad -"}, {KeyNumLock, "Num Lock"}, {KeyScrollLock, "Scroll Lock"}, {KeyPlus, "Plus"},
    {KeyMinus, "Minus"}, {KeyPadA, "Pad A"}, {KeyPadB, "Pad B"}, {KeyPadX, "Pad X"}, {KeyPadY, "Pad Y"},
    {KeyPadBack, "Pad Back"}, {KeyPadGuide, "Pad Guide"}, {KeyPadStart, "Pad Start"},
    {KeyPadLeftStick, "Pad Left Stick"}, {KeyPadRightStick, "Pad Right Stick"},
    {KeyPadLeftShoulder, "Pad Left Shoulder"}, {KeyPadRightShoulder, "Pad Right Shoulder"},
    {KeyPadUp, "Pad Up"}, {KeyPadDown, "Pad Down"}, {KeyPadLeft, "Pad Left"}, {KeyPadRight, "Pad Right"},
};

constexpr int FunctionKeys = 12;

// Equal length and bytes equal ignoring case: "page up" matches "Page Up".
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string KeyName(int key) {
  for (const NamedKey& named : Named) {
    if (named.key == key) return named.name;
  }
  // Upper-case letters and digits are named by their own character.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::string(1, static_cast<char>(key));
  // For example, KeyF1 + 4 is named "F5".
  if (key >= KeyF1 && key < KeyF1 + FunctionKeys) return "F" + std::to_string(key - KeyF1 + 1);
  if (key > KeyNumpad0 && key <= KeyNumpad0 + 9) return "Keypad " + std::to_string(key - KeyNumpad0);
  if (key >= KeyFirstUnnamed && key < KeyUnnamedEnd) {
    // A code minus KeyFirstUnnamed is the SDL scancode. A null or empty SDL name falls through to
    // the empty result.
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(key - KeyFirstUnnamed));
    if (name && *name) return name;
  }
  return {};
}

int KeyFromName(std::string_view name) {
  if (name.empty()) return 0;
  for (const NamedKey& named : Named) {
    if (SameName(named.name, name)) return named.key;
  }
  // A single letter in either case gives its upper-case code, so "q" gives 'Q'. A digit gives its
  // own code.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
    return std::toupper(static_cast<unsigned char>(name[0]));
  }
  for (int key = KeyF1; key < KeyF1 + FunctionKeys; ++key) {
    if (SameName(KeyName(key), name)) return key;
  }
  for (int key = KeyNumpad0 + 1; key <= KeyNumpad0 + 9; ++key) {
    if (SameName(KeyName(key), name)) return key;
  }
  // SDL's lookup comes last. The scancode found is moved into the unnamed range, and one landing
  // at or past KeyUnnamedEnd gives 0.
  const SDL_Scancode scancode = SDL_GetScancodeFromName(std::string(name).c_str());
  if (scancode == SDL_SCANCODE_UNKNOWN) return 0;
  const int key = KeyFirstUnnamed + static_cast<int>(scancode);
  return key < KeyUnnamedEnd ? key : 0;
}

}  // namespace platform
