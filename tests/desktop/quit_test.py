#!/usr/bin/env python3
"""The real program where it meets the desktop: without a display (DISPLAY
unset or empty) it says so on stderr and exits nonzero; started without its
bitmaps it shows its boxes, then names the missing file on stderr and exits
nonzero; a quit (SIGTERM, SIGINT, the window closed) ends it with exit code
0 and its log written, also while a message box is open. Every wait is bound
only against a hang (HANG_SECONDS); how promptly a quit or the start without
a display ends the program, scripts/measure-quit.sh measures.

usage: quit_test.py PROGRAM RUNDIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xvfb import HANG_SECONDS, NO_SOUND, GameWindow, default_sigint  # noqa: E402

WINDOW = (0, 0, 640, 480)
FIRST_CHECKED = "MainMenu.bmp"  # the first bitmap the start checks for

failures = []


def check(ok, text):
    if not ok:
        failures.append(text)
        print("quit_test: FAILED: " + text)
    return ok


def scratch(rundir, entries=("Bitmap", "Sound", "maplist.txt")):
    """A working folder with these of the game's files."""
    folder = tempfile.mkdtemp(prefix="talvo-quit-")
    for entry in entries:
        os.symlink(os.path.join(rundir, entry), os.path.join(folder, entry))
    return folder


def stderr_lines(data):
    return [line for line in data.decode(errors="replace").splitlines() if line.strip()]


def no_display(program, rundir, display, said):
    """DISPLAY unset (None) or set to `display`; the one line must hold `said`."""
    name = "no display (DISPLAY %s)" % ("unset" if display is None else repr(display))
    folder = scratch(rundir)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    if display is not None:
        env["DISPLAY"] = display
    game = subprocess.Popen([program], cwd=folder, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        _, err = game.communicate(timeout=HANG_SECONDS)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()
        check(False, "%s: still running after %d s" % (name, HANG_SECONDS))
        return
    lines = stderr_lines(err)
    print("%s: exit %d: %s" % (name, game.returncode, lines))
    check(game.returncode != 0, name + ": exit code 0")
    check(len(lines) == 1 and said in lines[0] and "SDL_VIDEODRIVER" in lines[0],
          "%s: not one line saying %r and naming SDL_VIDEODRIVER: %s" % (name, said, lines))
    shutil.rmtree(folder, ignore_errors=True)


class Program(GameWindow):
    """The program in a window under its own Xvfb."""

    def __init__(self, program, folder, **env):
        super().__init__(program, folder, popen={"preexec_fn": default_sigint, "stderr": subprocess.PIPE}, **env)


def failed_start(program):
    """Started in a folder without the game's files: the boxes of the missing
    bitmap, each answered with Enter, then one line on stderr naming the first
    file checked and the folder it was looked for in, and a nonzero exit."""
    name = "no Bitmap/"
    folder = tempfile.mkdtemp(prefix="talvo-quit-")
    # A sanitizer build keeps its own report of suppressed leaks off stderr.
    lsan = ":".join(o for o in (os.environ.get("LSAN_OPTIONS"), "print_suppressions=0") if o)
    run = Program(program, folder, LSAN_OPTIONS=lsan)
    try:
        if not check(run.window, name + ": no window appeared"):
            return
        boxes = 0  # Enter pressed on a box; the two boxes stand at one place
        while run.wait_for(run.box_shown, HANG_SECONDS):
            boxes += 1
            answered = run.capture(*WINDOW)
            run.key("Return")
            # The box goes: the next box shows in its place, or the program ends.
            run.wait_for(lambda: run.capture(*WINDOW) != answered, HANG_SECONDS)
        code = run.exit_code()
        lines = stderr_lines(run.game.stderr.read())
        print("%s: %d boxes, exit %s: %s" % (name, boxes, code, lines))
        check(boxes >= 1, name + ": no box shown")
        check(code not in (0, None), "%s: exit code %s" % (name, code))
        where = os.path.join(os.path.realpath(folder), "Bitmap")
        check(len(lines) == 1 and FIRST_CHECKED in lines[0] and where in lines[0],
              "%s: not one line naming %s and %s: %s" % (name, FIRST_CHECKED, where, lines))
    finally:
        run.kill()
        shutil.rmtree(folder, ignore_errors=True)


def quit_case(program, rundir, name, box, how):
    folder = scratch(rundir)
    run = Program(program, folder, **({"SDL_AUDIODRIVER": NO_SOUND} if box else {}))
    try:
        if not check(run.window, name + ": no window appeared"):
            return
        if box:
            ready = run.wait_for(run.box_shown, HANG_SECONDS)
        else:
            ready = run.wait_menu(rundir, "main")  # loaded, the main menu slid in
        if not check(ready, name + ": the program was not ready for the quit"):
            return
        run.quit(how)
        code = run.exit_code()
        print("%s: exit %s" % (name, code))
        check(code == 0, "%s: exit code %s (None: still running after %d s)" % (name, code, HANG_SECONDS))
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
    no_display(program, rundir, None, "DISPLAY is not set")
    no_display(program, rundir, "", "DISPLAY is empty")
    failed_start(program)
    for name, box, how in (("SIGTERM during a box", True, "TERM"),
                           ("window closed during a box", True, "close"),
                           ("SIGINT in the main menu", False, "INT"),
                           ("window closed in the main menu", False, "close")):
        quit_case(program, rundir, name, box, how)
    if failures:
        sys.exit(1)
    print("quit_test: ok")


if __name__ == "__main__":
    main()
