#!/usr/bin/env python3
"""The real program where it meets the desktop: without a display it says so
on stderr and exits nonzero; a quit (SIGTERM, SIGINT, the window closed)
ends it promptly with exit code 0 and its log written, also while a message
box is open.

usage: quit_test.py PROGRAM RUNDIR
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import GameWindow, close_window  # noqa: E402

NO_DISPLAY_SECONDS = 5.0  # to the exit, without a display
QUIT_SECONDS = 2.0        # from the quit to the exit
BOX_FACE = (58, 44, 30)   # the message box's face colour
BOX_PROBE = (430, 240)    # a point of every box's face, right of its text
MISSING = "maze.bmp"      # the bitmap taken away to make the program show a box

failures = []


def check(ok, text):
    if not ok:
        failures.append(text)
        print("quit_test: FAILED: " + text)
    return ok


def scratch(rundir, missing=None):
    """A working folder with the game's files; without one bitmap if asked."""
    folder = tempfile.mkdtemp(prefix="talvo-quit-")
    for entry in ("Sound", "maplist.txt"):
        os.symlink(os.path.join(rundir, entry), os.path.join(folder, entry))
    if missing:
        shutil.copytree(os.path.join(rundir, "Bitmap"), os.path.join(folder, "Bitmap"))
        os.remove(os.path.join(folder, "Bitmap", missing))
    else:
        os.symlink(os.path.join(rundir, "Bitmap"), os.path.join(folder, "Bitmap"))
    return folder


def default_sigint():
    # As from a terminal: a shell may have started us with SIGINT ignored.
    signal.signal(signal.SIGINT, signal.SIG_DFL)


def no_display(program, rundir):
    folder = scratch(rundir)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    start = time.monotonic()
    game = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        _, err = game.communicate(timeout=NO_DISPLAY_SECONDS)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        check(False, "no display: still running after %.0f s" % NO_DISPLAY_SECONDS)
        return
    lines = [line for line in err.decode(errors="replace").splitlines() if line.strip()]
    print("no display: exit %d after %.2f s: %s" % (game.returncode, time.monotonic() - start, lines))
    check(game.returncode != 0, "no display: exit code 0")
    check(len(lines) == 1 and "display" in lines[0] and "SDL_VIDEODRIVER" in lines[0],
          "no display: not one line naming the display and SDL_VIDEODRIVER: %s" % lines)
    shutil.rmtree(folder, ignore_errors=True)


class Program(GameWindow):
    """The program in a window under its own Xvfb."""

    def __init__(self, program, folder):
        super().__init__(program, folder, popen={"preexec_fn": default_sigint})

    def pixel(self, x, y):
        r = subprocess.run(["import", "-window", self.window, "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-"],
                           env=self.xvfb.env(), capture_output=True, text=True)
        body = r.stdout.splitlines()[-1] if r.stdout else ""
        if "(" not in body:
            return None
        return tuple(int(float(v)) for v in body.split("(")[1].split(")")[0].split(",")[:3])

    def box_shown(self):
        p = self.pixel(*BOX_PROBE)
        return p is not None and all(abs(a - b) <= 8 for a, b in zip(p, BOX_FACE))

    def quit_and_time(self, how):
        start = time.monotonic()
        if how == "close":
            close_window(self.display, self.window)
        else:
            self.game.send_signal(getattr(signal, "SIG" + how))
        try:
            code = self.game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            code = None
        return code, time.monotonic() - start


def quit_case(program, rundir, name, missing, how):
    folder = scratch(rundir, missing)
    run = Program(program, folder)
    try:
        if not check(run.window, name + ": no window appeared"):
            return
        if missing:
            ready = run.wait_for(run.box_shown, 10)
        else:
            time.sleep(2.5)  # loading, then the main menu slides in
            ready = run.game.poll() is None
        if not check(ready, name + ": the program was not ready for the quit"):
            return
        code, seconds = run.quit_and_time(how)
        print("%s: exit %s after %.2f s" % (name, code, seconds))
        check(code == 0, "%s: exit code %s" % (name, code))
        check(seconds <= QUIT_SECONDS, "%s: %.2f s to the exit (limit %.1f)" % (name, seconds, QUIT_SECONDS))
        check(os.path.exists(os.path.join(folder, "log.txt")), name + ": no log.txt written")
    finally:
        run.kill()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    program, rundir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            print("quit_test: FAILED: %s missing" % tool)
            sys.exit(1)
    no_display(program, rundir)
    for name, missing, how in (("SIGTERM during a box", MISSING, "TERM"),
                               ("window closed during a box", MISSING, "close"),
                               ("SIGINT in the main menu", None, "INT"),
                               ("window closed in the main menu", None, "close")):
        quit_case(program, rundir, name, missing, how)
    if failures:
        sys.exit(1)
    print("quit_test: ok")


if __name__ == "__main__":
    main()
