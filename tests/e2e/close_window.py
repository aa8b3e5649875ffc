#!/usr/bin/python3
# Asks a window to close the way a window manager's close button does: a
# WM_DELETE_WINDOW message, which the game must treat as the player leaving.
# Usage: close_window.py WINDOW_ID (the display from $DISPLAY)
import sys

from Xlib import X, display, protocol

screen = display.Display()
window = screen.create_resource_object("window", int(sys.argv[1]))
message = protocol.event.ClientMessage(
    window=window,
    client_type=screen.intern_atom("WM_PROTOCOLS"),
    data=(32, [screen.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]),
)
window.send_event(message, event_mask=X.NoEventMask)
screen.flush()
