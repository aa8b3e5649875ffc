#include "menus/help_text.h"

// Each literal is one piece of the text; adjacent pieces join without separators.

// The goal, and how many kinds of blots there are.
const char kHelpIntroduction[] =
    "~italic    The goal of this game is to clean all the blots from the clipboard. "
    "In order to do it - you will be guiding a little blot with an eraser "
    "to large blots. \n \n"
    "    At the beginning of every level the clipboard is bestrewed with different "
    "blots.  There are five types of them: \n";

// One line per kind of blot; line i stands beside picture i of clp/bghb.clp.
const char kHelpBlotList[] =
    " Color blots. ~newline \n"
    " White blots. ~newline \n"
    " Black blots. ~newline \n"
    " Crimson blots. ~newline \n"
    " Eyed blots. ~newline \n";

// What a hit does, moving blots, and the lead-in to the bonuses.
const char kHelpRules[] =
    "When the small blot hits the large one the following rules apply:  ~newline  ~newline "
    "1.  If both of them have the same color - large blot and all the large "
    "blots of that color located close to it are being removed from the clipboard "
    "and you get points.  But note that if both of them are white - the large "
    "blot will change its color to the random one and the color of the small "
    "blot will remain unchanged. \n"
    "2.  If the color of the small blot differs from the color of the blot it "
    "has hit - the small blot and the large one exchange their colors. \n"
    "3.  If the small blot has a white color - it will change its color to the "
    "color of the blot it has hit. \n"
    "4.  If the small blot has a black color - the blot it has hit and all its "
    "neighbors of the same color are being removed from the clipboard. \n"
    "5.  If the small blot hits an eyed blot - the small blot just repels from "
    "the large blot. \n"
    "6.  If the small blot hits a crimson blot - you lose all the points you "
    "have gained during the current level. \n"
    "7.  If because of this hit at least one blot is being removed - the small "
    "blot changes its color to white. \n \n"
    "    Some blots can move all over the clipboard. If such a blot hits another "
    "blot - they exchange their colors, but if it has hit an eyed blot - "
    "nothing happens. \n \n"
    "    Some bonus objects can appear after you have removed some blots from "
    "the clipboard.  These bonuses can be of the following types: \n";

// One line per bonus; line i stands beside picture i of clp/bgb.clp. Line 9 is
// left empty, so picture 9 is never shown.
const char kHelpBonusList[] =
    "   ~underline TripleBlot. ~normal ~italic  If you catch the bonus of this type "
    "- two additional small blots will come off your eraser.  And you won't lose a "
    "life until you miss all of them. ~newline \n"
    "    ~underline Vertical freedom increase. ~normal ~italic You will be able to "
    "move your eraser in vertical directions in a wider range.  Note that if you "
    "catch several bonuses of this type - your eraser will be able to move in "
    "vertical directions in a wider range with every bonus caught up to certain "
    "range. ~newline \n"
    "    ~underline Vertical freedom decrease. ~normal ~italic The range within your "
    "eraser can move in vertical directions becomes narrower.  And again, if you "
    "catch several bonuses of this type in a row - your eraser will move in "
    "vertical directions in more narrow range with every bonus caught up to a "
    "certain range. ~newline \n"
    "    ~underline + 100. ~normal ~italic You will get 100 extra points. ~newline \n"
    "    ~underline - 100. ~normal ~italic You lose 100 points after catching the "
    "bonus of this type. ~newline \n"
    "    ~underline Heaviness. ~normal ~italic Your eraser becomes more heavy and "
    "inert for some period of time. ~newline \n"
    "    ~underline Lightness. ~normal ~italic Your eraser becomes lighter and less "
    "inert for some period of time. ~newline \n"
    "    ~underline Sticking.  ~normal ~italic The small blot will stick to eraser "
    "every time you hit the small blot for a certain period of time. ~newline \n"
    "    ~underline SpeedUp. ~normal ~italic Eraser starts to move faster for some "
    "period of time.  More bonuses of this type caught - the faster your eraser will "
    "move. ~newline \n"
    "\n    ~underline BrakeDown. ~normal ~italic Eraser will move slower for some "
    "period of time.  This is true for every bonus of this type caught. ~newline \n"
    "    ~underline Extra life. ~normal ~italic You get an extra life for catching "
    "this bonus. ~newline \n"
    "    ~underline Sudden death. ~normal ~italic You lose a life. ~newline \n"
    "    ~underline Stretch. ~normal ~italic Eraser stretches for some period of "
    "time.  Note that if you catch another bonus of this type while previous one "
    "is still active - your eraser will become even bigger. ~newline \n"
    "    ~underline Shrink. ~normal ~italic Your eraser shrinks for some period of "
    "time.  If you catch another bonus of this type while previous one is still "
    "active - your eraser will shrink even more. ~newline \n"
    "    ~underline ZeroidX2. ~normal ~italic Two blots on the clipboard change their "
    "type to Crimson blots for some period of time.  This will increase the chance "
    "to lose all the points you have gained during current level, but number of "
    "points for every blot removed is doubled.  If there are less than three blots "
    "on the clipboard - nothing will happen. ~newline \n"
    "    ~underline ZeroidX4. ~normal ~italic Four blots on the clipboard change "
    "their type to Crimson blots for some period of time.  However during this "
    "period of time you get four times more points for every blot you remove.  "
    "If there are less than five blots on the clipboard - nothing will happen. ~newline \n"
    "    ~underline Zeroid. ~normal ~italic If you catch this bonus - you lose "
    "all the points gained during the current level. ~newline \n";

// Levels, skills, the custom mode and the demo.
const char kHelpClosing[] =
    "    There are 100 different levels available "
    "and three different skill levels"
    ".  Skill "
    "levels differ one from another by the game levels and a number of points "
    "you have to get in order to receive an extra life. ~newline \n"
    "    In addition to all of this "
    "there is one extra "
    "play mode.  It's called Custom.  In this mode you can choose the level "
    "you want to play using Page Up and Page Down keys.  Note that even if you "
    "play with the mouse you still have to use the keys mentioned above to switch "
    "between the levels. ~newline \n"
    "    If you don't quite understand rules of the game - try to watch the "
    "Demo, and everything should become clear.  Also you can look through "
    "different game levels while watching the Demo.  Try this game and we are "
    "sure that you will enjoy playing this cool arcade game. ~newline \n"
    " ~center Have fun! ";

// The controls, on the last page.
const char kHelpControls[] =
    " ~center ~underline Controls ~normal ~italic ~newline \n"
    "    ~justify ~underline Mouse. ~normal ~italic Move the mouse to steer the eraser and click to launch the "
    "small blot.  The right button or any key pauses the game; a click on the clipboard goes on.  "
    "Drag the left edge of the window to move it. ~newline \n"
    "    ~underline Keyboard. ~normal ~italic The arrow keys steer the eraser and Space launches the "
    "small blot.  Escape or Pause pauses the game and any other key goes on. ~newline \n"
    "    ~underline Gamepad. ~normal ~italic The d-pad or the left stick steers the eraser, A launches "
    "the small blot and goes on, Start pauses.  In a menu the d-pad moves between its buttons and "
    "boxes, A presses one and B goes back.  A gamepad that steers switches the game to keyboard "
    "control. ~newline \n"
    "    ~underline Everywhere. ~normal ~italic F1 opens this help, F2 the options, F3 hides the game.  "
    "F11 or Alt+Enter fills the screen or goes back to the window; Ctrl+Plus and Ctrl+Minus make "
    "the window larger or smaller and Ctrl+0 gives it its first size.  "
    "Tab and Shift+Tab move between buttons and boxes, the arrows between the choices of a group, "
    "Space presses a button or ticks a box, Enter accepts and Escape cancels.  While the game is "
    "paused Tab reaches the buttons beside the clipboard.  The mouse wheel, the arrows, Page Up and "
    "Page Down turn the pages of this help. ~newline \n";
