/*
 * Holds the help text as strings that HelpScreen lays out in a fixed order: introduction, blot
 * list, rules, bonus list and closing first, then controls and settings, each after a page break.
 * Each line ending in a line feed is one paragraph or list line. Words led by a tilde, such as
 * ~italic, ~underline, ~normal, ~newline, ~center and ~justify, are markup for the layout. The
 * blot and bonus lists are read one line per picture frame, and a bonus line shorter than five
 * characters is drawn as a gap with no picture.
 */
#include "menus/help_text.h"

// Each literal is one piece of the text; adjacent pieces join without separators. The
// screen sets each paragraph's margin and first-line indent, so no line starts with
// spaces. A name of more than one word is underlined whole: its words are joined by
// no-break spaces (\xA0), which the layout keeps together as one word. Sentences are
// parted by one space: a second one is an empty word, which would start a wrapped line
// with a gap.

// The goal, and how many kinds of blots there are.
const char HelpIntroduction[] =
    "~italic The goal of this game is to clean the blots off the clipboard. To do it you "
    "guide a small blot with an eraser to the large blots. A level is cleared when only "
    "crimson and eyed blots are left on it. \n \n"
    "At the beginning of every level the clipboard is scattered with blots of five kinds. "
    "Each of the six colours carries a symbol of its own (a dot, a ring, a cross, a bar, a "
    "triangle or two dots), so that blots of one colour can be told apart by their symbol too: \n";

// One line per kind of blot; line i stands beside picture i of clp/bghb.clp.
const char HelpBlotList[] =
    " Coloured blots. ~newline \n"
    " White blots. ~newline \n"
    " Black blots. ~newline \n"
    " Crimson blots. ~newline \n"
    " Eyed blots. ~newline \n";

// What a hit does, moving blots, and the lead-in to the bonuses.
const char HelpRules[] =
    "When the small blot hits a large one, the first of these rules that fits applies: \n \n"
    "1. If both of them are white - the blot hit and every white blot joined to it take one "
    "new colour at random, and the small blot stays white. \n"
    "2. If the large blot is crimson - you lose all the points you have gained during the "
    "current level. \n"
    "3. If the small blot is white - it takes the colour of the blot it has hit. \n"
    "4. If both of them have the same colour, or the small blot is black - the blot hit and "
    "every blot of its colour joined to it are removed from the clipboard and you get points: "
    "the larger the group, the more points for each blot. \n"
    "5. If the large blot is white - it and every white blot joined to it take the colour of "
    "the small blot, and the small blot keeps its colour. \n"
    "6. Otherwise the small blot and the large one exchange their colours. Only when no two "
    "things left on the clipboard share a colour, and none of them is white or black, does "
    "the small blot turn white instead, so that the level can still be cleared. \n"
    "7. If the small blot hits an eyed blot - it just bounces off. \n"
    "8. If because of this hit at least one blot is removed - the small blot turns white. \n \n"
    "Some coloured blots move all over the clipboard. If such a blot hits a large blot of "
    "another colour, or another moving blot, they exchange their colours; crimson and eyed "
    "blots it only bounces off. The small blot hits a moving blot by the rules above: one of "
    "its own colour, or any one hit by a black small blot, is removed and gives points. Some "
    "eyed blots move too; they only push, and nothing changes colour. \n \n"
    "Some bonus objects can appear after you have removed some blots from the clipboard. "
    "These bonuses can be of the following types: \n";

// One line per bonus; line i stands beside picture i of clp/bgb.clp. Line 9 is
// left empty, so picture 9 is never shown.
const char HelpBonusList[] =
    "~underline TripleBlot. ~normal ~italic If you catch the bonus of this type - two more white "
    "small blots come off your eraser. And you won't lose a life until you miss all of "
    "them. ~newline \n"
    "~underline Vertical\xA0" "freedom\xA0increase. ~normal ~italic You will be able to move your "
    "eraser up and down in a wider range. Every bonus of this type caught widens the range "
    "further, up to a certain limit. ~newline \n"
    "~underline Vertical\xA0" "freedom\xA0" "decrease. ~normal ~italic The range in which your "
    "eraser can move up and down becomes narrower. Every bonus of this type caught narrows it "
    "further, until the eraser cannot move up at all. ~newline \n"
    "~underline +100. ~normal ~italic You will get 100 extra points. ~newline \n"
    "~underline -100. ~normal ~italic You lose 100 points after catching the bonus of this "
    "type. ~newline \n"
    "~underline Heaviness. ~normal ~italic Your eraser becomes heavier and more inert for some "
    "period of time. ~newline \n"
    "~underline Lightness. ~normal ~italic Your eraser becomes lighter and less inert for some "
    "period of time. ~newline \n"
    "~underline Sticking. ~normal ~italic For some period of time the small blot sticks to "
    "your eraser every time it comes back to it, until you launch it again. ~newline \n"
    "~underline SpeedUp. ~normal ~italic The small blot moves faster for some period of time: "
    "the whole range of its speeds is shifted up, a step further with every bonus of this "
    "type caught, up to a certain limit. ~newline \n"
    "\n"
    "~underline BrakeDown. ~normal ~italic The small blot moves slower for some period of "
    "time: the whole range of its speeds is shifted down, a step further with every bonus of "
    "this type caught, down to a certain limit. ~newline \n"
    "~underline Extra\xA0life. ~normal ~italic You get an extra life for catching this "
    "bonus. ~newline \n"
    "~underline Sudden\xA0" "death. ~normal ~italic You lose a life. ~newline \n"
    "~underline Stretch. ~normal ~italic Your eraser stretches for some period of time. If "
    "you catch another bonus of this type while the previous one is still active - your "
    "eraser becomes even bigger. ~newline \n"
    "~underline Shrink. ~normal ~italic Your eraser shrinks for some period of time. If you "
    "catch another bonus of this type while the previous one is still active - your eraser "
    "shrinks even more. ~newline \n"
    "~underline ZeroidX2. ~normal ~italic Two coloured blots on the clipboard turn into crimson "
    "blots for some period of time. A hit on one of them costs all the points you have gained "
    "during the current level, but meanwhile every point you get counts twice. If there are "
    "fewer than three coloured blots on the clipboard - nothing happens. ~newline \n"
    "~underline ZeroidX4. ~normal ~italic Four coloured blots on the clipboard turn into crimson "
    "blots for some period of time. However, meanwhile every point you get counts four "
    "times. If there are fewer than five coloured blots on the clipboard - nothing "
    "happens. ~newline \n"
    "~underline Zeroid. ~normal ~italic If you catch this bonus - you lose all the points "
    "gained during the current level, as a hit on a crimson blot does. ~newline \n";

// Levels, skills, the custom mode, the demo and the kept game.
const char HelpClosing[] =
    "There are 100 different levels and three skill levels. The skill levels differ "
    "from one another in their range of levels and in the number of points you have to get "
    "in order to receive an extra life. A game that reaches the end of its range goes on "
    "into the next one, and the last level of the master range ends it. ~newline \n"
    "In addition to all of this there is one extra play mode. It's called Custom. In this "
    "mode you can choose the level you want to play using the Page Up and Page Down keys. "
    "Note that even if you play with the mouse you still have to use these keys to switch "
    "between the levels. ~newline \n"
    "If you don't quite understand the rules of the game - try to watch the Demo, and "
    "everything should become clear. The Demo plays levels of every range, and the card "
    "beside the clipboard shows the range of the level it plays. ~newline \n"
    "When you leave, the game asks whether to keep the game in progress: a kept game comes "
    "back at the next start, paused, just where you left it. Try this game and we are sure "
    "that you will enjoy playing this cool arcade game. ~newline \n"
    " ~center Have fun! ";

// The controls, on the last page.
const char HelpControls[] =
    " ~center ~underline Controls ~normal ~italic ~newline \n"
    "~justify ~underline Mouse. ~normal ~italic Move the mouse to steer the eraser and click to launch the "
    "small blot. The right button or any key pauses the game; a click on the clipboard goes on. "
    "Drag the left edge of the window to move it. ~newline \n"
    "~underline Keyboard. ~normal ~italic The arrow keys steer the eraser and Space launches the "
    "small blot. Escape or Pause pauses the game and any other key goes on. ~newline \n"
    "~underline Gamepad. ~normal ~italic The d-pad or the left stick steers the eraser, A launches "
    "the small blot and goes on, Start pauses. In a menu the d-pad moves between its buttons and "
    "boxes, A presses one and B goes back. A gamepad that steers switches the game to keyboard "
    "control. ~newline \n"
    "~underline Everywhere. ~normal ~italic F1 opens this help, F2 the options, F3 hides the game. "
    "F11 or Alt+Enter fills the screen or goes back to the window; Ctrl+Plus and Ctrl+Minus make "
    "the window larger or smaller and Ctrl+0 gives it the size that suits the screen. "
    "Tab and Shift+Tab move between buttons and boxes, the arrows between the choices of a group, "
    "Space presses a button or ticks a box, Enter accepts and Escape cancels. While the game is "
    "paused Tab reaches the buttons beside the clipboard. The mouse wheel, the arrows, Page Up and "
    "Page Down turn the pages of this help. ~newline \n";

// Where a no-break space comes before a word starting with a-f, as in "\xA0" "and", the literal is
// split, because a hex escape takes in every hex digit that follows it. "\xA0" "keys" is split the
// same way, while "\xA0life" and "\xA0increase" need no split.
const char HelpSettings[] =
    " ~center ~underline Settings ~normal ~italic ~newline \n"
    "~justify The options (F2 or the Options button) come in five pages; the round buttons at their "
    "foot, Page Up and Page Down or a gamepad's shoulders turn them. Skill, control and sound on the "
    "first page count once the options are accepted; every other setting counts, and is kept, the "
    "moment it changes. A setting's value changes with a click on its left or right half, with the "
    "arrows once Tab has reached it, or with the d-pad. ~newline \n"
    "~underline Controls. ~normal ~italic The keys and gamepad buttons of play in force. A press on "
    "one asks for the key or button it is to have; a key another action had goes over to it, and "
    "that action takes the old one. The last row puts every key back as it was at first. "
    "~newline \n"
    "~underline Sound. ~normal ~italic The volume of every sound, from 0 to 100% in steps of ten; "
    "each step plays a sound at its new volume. M turns the sound off and on on every screen, "
    "unless a name is being typed, and says which it did. ~newline \n"
    "~underline Display\xA0" "and\xA0" "keys. ~normal ~italic The window's size and the full screen, as "
    "the keys set them. The keyboard's eraser: its top speed from 50% to 200%, and whether it "
    "moves steadily or speeds up while an arrow is held. ~newline \n"
    "~underline Colours\xA0" "and\xA0" "motion. ~normal ~italic Colours for red-green or blue-yellow colour "
    "vision, or of high contrast. The game speed, from 50% to 100%: a slower game gives the same "
    "game more time, and its score stands in the top ten with its speed beside the name, \"70%\" "
    "for one. Calm screens: nothing blinks or flashes, neither the pause picture nor the eraser as "
    "play goes on. ~newline \n";
