#!/usr/bin/env python3
"""How soon the real program ends, against a minimal SDL2 program
(scripts/cpu_reference.cpp) measured in the same run:
 - from a quit (SIGTERM, SIGINT, the window closed as a window manager closes
   it) to the exit, in the main menu and while a message box is open; the
   minimal program is quit in the same way, each under an Xvfb of its own;
 - started without a display, from the start to the exit; the minimal
   program is told to use X (SDL_VIDEODRIVER=x11), whose start then fails,
   as SDL would otherwise find a display of another kind.
Each time is the median of RUNS, the programs taking turns. Prints
`ratio NAME VALUE LIMIT` lines; exits nonzero when one is over its limit or a
program did not end within HANG_SECONDS.

usage: measure_quit.py PROGRAM RUNDIR REFERENCE [RUNS]
"""
import os
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))
from xvfb import HANG_SECONDS, NO_SOUND, GameWindow, default_sigint, exit_code  # noqa: E402

QUITS = {"TERM": "SIGTERM", "INT": "SIGINT", "close": "the window closed"}
PLACES = {"main_menu": "in the main menu", "box": "in a message box"}
# The program's time from a quit to its exit, to the minimal program's. In
# the main menu the program closes its sound device (about 100 ms with SDL's
# dummy driver, about 4 times the minimal program's whole quit); a quit held
# up by a wait of a second would come to some 30 times.
QUIT_LIMIT = 8.0
# The program's time from its start to its exit without a display, to the
# minimal program's: both load SDL and end when they find no display.
NO_DISPLAY_LIMIT = 3.0
REFERENCE_UP_SECONDS = 0.5  # the minimal program's window shown, frames drawn before its quit


def fail(text):
    print("measure-quit: " + text)
    sys.exit(1)


class Reference(GameWindow):
    TITLE = "^cpu reference$"


def quit_ms(window, ready, how):
    """The ms from quitting the program in `window` once ready() holds to its exit."""
    try:
        if not window.window or not ready():
            fail("%s was not ready for the quit" % window.game.args[0])
        start = time.monotonic()
        window.quit(how)
        if window.exit_code() is None:
            fail("%s still runs %d s after the quit" % (window.game.args[0], HANG_SECONDS))
        return (time.monotonic() - start) * 1000
    finally:
        window.kill()


def reference_quit(reference, rundir, how):
    window = Reference(reference, rundir, popen={"preexec_fn": default_sigint, "stdout": subprocess.DEVNULL})
    return quit_ms(window, lambda: time.sleep(REFERENCE_UP_SECONDS) or True, how)


def program_quit(program, rundir, place, how):
    if place == "box":
        window = GameWindow(program, rundir, popen={"preexec_fn": default_sigint}, SDL_AUDIODRIVER=NO_SOUND)
        return quit_ms(window, lambda: window.wait_for(window.box_shown, HANG_SECONDS), how)
    window = GameWindow(program, rundir, popen={"preexec_fn": default_sigint})
    return quit_ms(window, lambda: window.wait_menu(rundir, "main"), how)


def no_display_ms(path, rundir, **extra):
    """The ms from the start of a program without a display to its exit."""
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env.update(extra)
    start = time.monotonic()
    started = subprocess.Popen([path], cwd=rundir, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if exit_code(started) is None:
        started.kill()
        fail("%s still runs %d s after its start without a display" % (path, HANG_SECONDS))
    return (time.monotonic() - start) * 1000


def ratio(name, value, reference, limit):
    r = value / reference
    print("ratio %s %.2f %.2f" % (name, r, limit))
    return r <= limit


def main():
    program, rundir, reference = (os.path.abspath(a) for a in sys.argv[1:4])
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 5
    times = {}  # (program or place, quit or "start") -> the ms of each run
    for _ in range(runs):
        for how in QUITS:
            times.setdefault(("minimal", how), []).append(reference_quit(reference, rundir, how))
            for place in PLACES:
                times.setdefault((place, how), []).append(program_quit(program, rundir, place, how))
        times.setdefault(("minimal", "start"), []).append(no_display_ms(reference, rundir, SDL_VIDEODRIVER="x11"))
        times.setdefault(("talvo", "start"), []).append(no_display_ms(program, rundir))
    ms = {key: statistics.median(values) for key, values in times.items()}
    within = True
    for how, said in QUITS.items():
        print("%s to the exit: minimal SDL2 program %.1f ms; talvo %s (medians of %d)"
              % (said, ms["minimal", how], ", ".join("%s %.1f ms" % (PLACES[p], ms[p, how]) for p in PLACES), runs))
        for place in PLACES:
            within &= ratio("quit_%s_%s_to_minimal_sdl" % (how.lower(), place), ms[place, how], ms["minimal", how],
                            QUIT_LIMIT)
    print("without a display, the start to the exit: minimal SDL2 program %.1f ms, talvo %.1f ms (medians of %d)"
          % (ms["minimal", "start"], ms["talvo", "start"], runs))
    within &= ratio("no_display_exit_to_minimal_sdl", ms["talvo", "start"], ms["minimal", "start"], NO_DISPLAY_LIMIT)
    sys.exit(0 if within else 1)


if __name__ == "__main__":
    main()
