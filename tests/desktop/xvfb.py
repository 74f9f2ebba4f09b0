"""An X server of our own for tests of the real program: Xvfb picks a free
display itself (-displayfd) and says which once it accepts connections."""
import ctypes
import os
import subprocess
import tempfile
import time

SCREEN = "800x600x24"


class Xvfb:
    def __init__(self, wait=10.0):
        self.out = tempfile.TemporaryFile()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", SCREEN, "-nolisten", "tcp"],
                                     stdout=self.out, stderr=subprocess.DEVNULL)
        self.display = None
        end = time.monotonic() + wait
        while time.monotonic() < end and self.proc.poll() is None:
            self.out.seek(0)
            number = self.out.read().decode().strip()
            if number:
                self.display = ":" + number
                break
            time.sleep(0.05)
        if not self.display:
            self.stop()
            raise RuntimeError("Xvfb did not start")

    def env(self, **extra):
        """The environment for a program on this display."""
        return dict(os.environ, DISPLAY=self.display, **extra)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        if not self.out.closed:
            self.out.close()


class GameWindow:
    """The real program in a 640 x 480 window under an Xvfb of its own, driven
    like a player with xdotool. `window` is None when no window appeared.
    `env` adds to (or overrides) the window and the silent sound device."""

    def __init__(self, program, folder, wait=10.0, popen=None, **env):
        self.xvfb = Xvfb()
        self.display = self.xvfb.display
        try:
            self.game = subprocess.Popen([program], cwd=folder, **(popen or {}),
                                         env=self.xvfb.env(**dict({"TALVO_WINDOWED": "1", "SDL_AUDIODRIVER": "dummy"},
                                                                  **env)))
        except OSError:
            self.xvfb.stop()
            raise
        self.window = self.wait_for(lambda: self.run_xdotool("search", "--name", "^Talvo$").stdout.split()[:1],
                                    wait)

    def run_xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.xvfb.env(), capture_output=True, text=True)

    def xdo(self, *args):
        return self.run_xdotool(*args).stdout.strip()

    def wait_for(self, probe, seconds):
        """The first true answer of probe() (the first item of a list) within
        `seconds`, while the program runs; None otherwise."""
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.game.poll() is None:
            found = probe()
            if found:
                return found[0] if isinstance(found, list) else found
            time.sleep(0.1)
        return None

    def click(self, x, y, wait=0.3):
        self.xdo("mousemove", "--window", self.window, str(x), str(y))
        time.sleep(0.1)
        self.xdo("click", "--window", self.window, "1")
        time.sleep(wait)

    def button(self, i, wait=1.5):
        """Button i of the menu screen; its slide animation follows."""
        self.click(100, 40 + 77 * i + 33, wait)

    def key(self, name):
        self.xdo("key", "--window", self.window, name)

    def end(self, timeout=10):
        """Esc, as a player quits; the program is killed when it does not stop
        within `timeout`. Returns its exit code and whether Esc stopped it."""
        stopped = True
        if self.game.poll() is None:
            if self.window:
                self.run_xdotool("key", "--window", self.window, "Escape")
            try:
                self.game.wait(timeout)
            except subprocess.TimeoutExpired:
                stopped = False
                self.kill()
        self.xvfb.stop()
        return self.game.returncode, stopped

    def kill(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.xvfb.stop()


def close_window(display, window):
    """Asks a window to close as a window manager's close button does: the
    WM_DELETE_WINDOW message of the WM_PROTOCOLS client message."""
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x.XSendEvent(dpy, int(window), 0, 0, ctypes.byref(event))
    x.XFlush(dpy)
    x.XCloseDisplay(dpy)
