#!/usr/bin/python3
"""Starts the windowed application with a saved Dark theme in its working folder and checks that
its main window is dark from its first picture on. Usage: saved_theme_at_start.py PROGRAM
(under xvfb-run). With TARNWELL_SCREENSHOT_DIR set it leaves that picture there."""
import os
import subprocess
import sys
import time

from Xlib import X

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from close_main_window import request_close, start_main_window  # noqa: E402


def is_dark(pixel):
    return sum(pixel) < 3 * 0x60


def main():
    home = os.environ["HOME"]
    with open(os.path.join(home, "tarnwell_theme.cfg"), "w") as theme:
        theme.write("theme=dark\n")
    program, screen, window = start_main_window(sys.argv[1])
    if window is None:
        return 2
    time.sleep(1.0)
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    # 32-bit BGRX pixels; sample a grid over the lower two thirds (options, buttons, results).
    samples = []
    for y in range(geometry.height // 3, geometry.height - 40, 40):
        for x in range(20, geometry.width - 20, 40):
            offset = (y * geometry.width + x) * 4
            samples.append((data[offset + 2], data[offset + 1], data[offset]))
    shots = os.environ.get("TARNWELL_SCREENSHOT_DIR")
    if shots:
        subprocess.run(["import", "-window", str(window.id), os.path.join(shots, "saved_dark_at_start.png")],
                       check=False)
    request_close(screen, window)
    status = program.wait(timeout=60)
    dark = sum(1 for pixel in samples if is_dark(pixel))
    if dark * 10 < len(samples) * 8:
        print("only %d of %d samples are dark" % (dark, len(samples)), file=sys.stderr)
        return 1
    return status


if __name__ == "__main__":
    sys.exit(main())
