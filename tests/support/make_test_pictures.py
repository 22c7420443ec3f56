#!/usr/bin/python3
"""Draws the bitmaps that window tests link: solid colours, so that a test
can tell each picture by a pixel. Writes <dir>/NNNN.bmp and <dir>/test_pictures.rc."""
import os
import sys

from PIL import Image

# id: (width, height, colour); kept in step with tests/support/TestPictures.h
PICTURES = {
    9000: (240, 180, (189, 56, 0)),   # window background
    9001: (90, 27, (0, 0, 160)),      # first button, normal
    9002: (90, 27, (0, 200, 255)),    # first button, lit
    9003: (60, 27, (0, 128, 0)),      # second button, normal
    9004: (60, 27, (160, 255, 160)),  # second button, lit
}


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    lines = []
    for pid, (w, h, colour) in PICTURES.items():
        path = os.path.join(out, f"{pid}.bmp")
        Image.new("RGB", (w, h), colour).save(path, "BMP")
        lines.append(f'{pid} BITMAP "{path}"')
    with open(os.path.join(out, "test_pictures.rc"), "w") as rc:
        rc.write("\n".join(lines) + "\n")


main()
