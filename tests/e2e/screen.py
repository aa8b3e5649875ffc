#!/usr/bin/python3
# The end-to-end play's eyes: one process that stays connected to the X server and
# answers one question a line, so that a look at the screen costs a few milliseconds
# rather than the start of an image program. Every grab is also kept as a PNG in the
# shots folder, for a person to look at when a step fails.
# Usage: screen.py SHOTS_DIR (the display from $DISPLAY); then, on stdin, one of
#   grab NAME X Y W H          the screen rectangle as picture NAME; answers "ok"
#   ink NAME X Y W H           pixels of the rectangle that are not paper (#ebebeb)
#   differ A B X Y W H         pixels of the rectangle that differ between two pictures
#   pixel NAME X Y             the colour of a pixel, as rrggbb
#   inkleft NAME X Y W H       the first column of the rectangle whose colour is not that
#                              of its top left corner, counted from its left; -1: none
#   inkwidth NAME X Y W H      the width of what is not the colour of the top left corner
#   windows                    how many windows are on the screen
# Rectangles are in the picture's own pixels.
import os
import struct
import sys
import zlib

from Xlib import X, display

# How far a channel may stray from a colour and still count as it (6% of 255).
FUZZ = 15


class Picture:
    def __init__(self, width, height, data):
        self.width, self.height = width, height
        self.data = data  # B, G, R, unused: four bytes a pixel, rows top first

    def rgb(self, x, y):
        i = (y * self.width + x) * 4
        return self.data[i + 2], self.data[i + 1], self.data[i]

    def rows(self, x, y, w, h):
        for row in range(max(y, 0), min(y + h, self.height)):
            start = (row * self.width + max(x, 0)) * 4
            end = (row * self.width + min(x + w, self.width)) * 4
            yield row, self.data[start:end]

    def save_png(self, path):
        rgb = bytearray(self.width * self.height * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = self.data[2::4], self.data[1::4], self.data[0::4]
        stride = self.width * 3
        raw = b"".join(b"\0" + bytes(rgb[r * stride:(r + 1) * stride]) for r in range(self.height))

        def chunk(kind, body):
            return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 1))
                      + chunk(b"IEND", b""))


def near(pixel, colour):
    return all(abs(a - b) <= FUZZ for a, b in zip(pixel, colour))


def pixels(line):
    for i in range(0, len(line), 4):
        yield line[i + 2], line[i + 1], line[i]


def ink(picture, x, y, w, h):
    paper = (0xEB, 0xEB, 0xEB)
    count = 0
    for _, line in picture.rows(x, y, w, h):
        blank = b"\xeb" * (len(line) // 4)
        if line[0::4] == blank and line[1::4] == blank and line[2::4] == blank:
            continue  # a row of bare paper, the most common kind
        count += sum(1 for p in pixels(line) if not near(p, paper))
    return count


def differ(a, b, x, y, w, h):
    count = 0
    for (_, line_a), (_, line_b) in zip(a.rows(x, y, w, h), b.rows(x, y, w, h)):
        if line_a != line_b:
            count += sum(1 for i in range(0, len(line_a), 4) if line_a[i:i + 3] != line_b[i:i + 3])
    return count


def ink_columns(picture, x, y, w, h):
    corner = picture.rgb(max(x, 0), max(y, 0))
    columns = set()
    for _, line in picture.rows(x, y, w, h):
        for column, p in enumerate(pixels(line)):
            if not near(p, corner):
                columns.add(column)
    return columns


def main():
    shots = sys.argv[1]
    screen = display.Display()
    root = screen.screen().root
    pictures = {}
    for request in sys.stdin:
        words = request.split()
        try:
            command, numbers = words[0], [int(w) for w in words[2:] if w.lstrip("-").isdigit()]
            if command == "grab":
                x, y, w, h = numbers
                image = root.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
                picture = Picture(w, h, image.data)
                pictures[words[1]] = picture
                picture.save_png(os.path.join(shots, words[1] + ".png"))
                answer = "ok"
            elif command == "ink":
                answer = ink(pictures[words[1]], *numbers)
            elif command == "differ":
                x, y, w, h = [int(v) for v in words[3:]]
                answer = differ(pictures[words[1]], pictures[words[2]], x, y, w, h)
            elif command == "pixel":
                answer = "%02x%02x%02x" % pictures[words[1]].rgb(*numbers)
            elif command == "inkleft":
                columns = ink_columns(pictures[words[1]], *numbers)
                answer = min(columns) if columns else -1
            elif command == "inkwidth":
                columns = ink_columns(pictures[words[1]], *numbers)
                answer = max(columns) - min(columns) + 1 if columns else 0
            elif command == "windows":
                answer = sum(1 for w in root.query_tree().children
                             if w.get_attributes().map_state == X.IsViewable)
            else:
                answer = "error: unknown command " + command
        except Exception as error:  # the script reads the answer, and fails on it
            answer = "error: %s" % error
        print(answer, flush=True)


main()
