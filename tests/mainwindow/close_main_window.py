#!/usr/bin/python3
"""Starts the windowed application, waits for its main window, asks it to close as a window
manager does (a WM_DELETE_WINDOW message) and exits with the application's exit status.
Usage: close_main_window.py PROGRAM   (under xvfb-run)"""
import os
import subprocess
import sys
import time

from Xlib import X, display, protocol


def find_window(root, title, deadline):
    while time.time() < deadline:
        for window in root.query_tree().children:
            try:
                if window.get_wm_name() == title and window.get_attributes().map_state == X.IsViewable:
                    return window
            except Exception:
                pass
        time.sleep(0.2)
    return None


def request_close(screen, window):
    """Asks window to close as a window manager does."""
    protocols = screen.intern_atom("WM_PROTOCOLS")
    delete = screen.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                           data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    window.send_event(message, event_mask=X.NoEventMask)
    screen.flush()


def start_main_window(program_path):
    """Starts the program in $HOME and waits for its main window: (program, display, window),
    the window None (and the program killed) when it did not appear within a minute."""
    program = subprocess.Popen([program_path], cwd=os.environ["HOME"])
    screen = display.Display()
    window = find_window(screen.screen().root, "Tarnwell", time.time() + 60)
    if window is None:
        program.kill()
        print("the main window did not appear", file=sys.stderr)
    return program, screen, window


def main():
    program, screen, window = start_main_window(sys.argv[1])
    if window is None:
        return 2
    time.sleep(0.5)
    request_close(screen, window)
    try:
        return program.wait(timeout=60)
    except subprocess.TimeoutExpired:
        program.kill()
        print("the application did not end after the close request", file=sys.stderr)
        return 3


if __name__ == "__main__":
    sys.exit(main())
