"""An X server of our own for tests of the real program: Xvfb picks a free
display itself (-displayfd) and says which once it accepts connections."""
import ctypes
import functools
import os
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import time

SCREEN = "800x600x24"
# The menu screens: their button sheet and how many buttons they have.
MENUS = {
    "main": ("MainMenu.bmp", 5),
    "multiplayer": ("MultiPlayerMenu.bmp", 3),
    "lan": ("LANMenu.bmp", 5),
    "name": ("ConfirmMenu.bmp", 2),
    "host setup": ("ConfirmMenu.bmp", 2),
    "lobby": ("WaitForStartMenu.bmp", 2),
}
MENU_BACKGROUND = "BG1.bmp"
BUTTON_LEFT, BUTTON_WIDTH, BUTTON_HEIGHT = 20, 160, 67
# The game screen's mini-map: its top-left, the pixels of a cell's side, and
# the sheet of its dots, whose first row is the other side's dot.
MINI_MAP, MINI_MAP_DOT = (540, 350), 2
DOTS_SHEET, OTHER_SIDE_DOT = "PixelLittleMap.bmp", 0
# The bound of a wait for the program, the X server or a reader of the
# window: long, so that only a hang outlasts it, however loaded the machine.
# How soon things happen is for the measuring scripts (scripts/measure-*.sh).
HANG_SECONDS = 60
STATE_SECONDS = 20  # the hostile-LAN soak's deadline for the program to reach a state
TOLERANCE = 8  # per colour channel: 16-bit colour shown in 24 bits
# A point of every message box's face, below its text, left of its button,
# and the face's colour.
BOX_PROBE, BOX_FACE = (250, 262), (58, 44, 30)
NO_SOUND = "nosuchdriver"  # a sound driver SDL lacks: the program shows the sound box


def log_lines(path):
    """The lines of a log.txt the program wrote."""
    with open(path, "rb") as f:
        return f.read().decode("ascii", "replace").split("\r\n")


def counted(lines, text):
    """The events that a log's lines of `text` stand for: a summarised line
    ends with " (xN)" for N of them."""
    total = 0
    for line in lines:
        m = re.fullmatch(re.escape(text) + r"(?: \(x(\d+)\))?", line)
        if m:
            total += int(m.group(1) or 1)
    return total


def button_top(i):
    return 40 + 77 * i


@functools.lru_cache(maxsize=None)
def read_bitmap(path):
    """An uncompressed 24-bit BMP as (width, height, rows of (r, g, b), top row first)."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits != 24:
        raise ValueError("%s: %d bits a pixel" % (path, bits))
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        at = offset + (abs(height) - 1 - y if height > 0 else y) * stride
        rows.append([(data[at + 3 * x + 2], data[at + 3 * x + 1], data[at + 3 * x]) for x in range(width)])
    return width, abs(height), rows


def near(p, q):
    """Whether two (r, g, b) colours are one as the screen shows it."""
    return all(abs(a - b) <= TOLERANCE for a, b in zip(p, q))


def black_in_16_bits(rgb):
    return rgb[0] >> 3 == 0 and rgb[1] >> 2 == 0 and rgb[2] >> 3 == 0


@functools.lru_cache(maxsize=None)
def menu_button_picture(rundir, menu):
    """The pixels of the last button of a menu screen once it has slid in:
    the button's normal half, the background where the button is transparent."""
    sheet_name, buttons = MENUS[menu]
    _, _, sheet = read_bitmap(os.path.join(rundir, "Bitmap", sheet_name))
    _, _, background = read_bitmap(os.path.join(rundir, "Bitmap", MENU_BACKGROUND))
    last, top = buttons - 1, button_top(buttons - 1)
    picture = []
    for y in range(BUTTON_HEIGHT):
        for x in range(BUTTON_WIDTH):
            p = sheet[BUTTON_HEIGHT * last + y][x]
            picture.append(background[top + y][BUTTON_LEFT + x] if black_in_16_bits(p) else p)
    return picture


def default_sigint():
    """In a child: SIGINT ends it, as from a terminal (a shell may have
    started us with SIGINT ignored, and a child inherits that)."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)


def exit_code(process):
    """A child's exit code, taken the moment it ends (a wait with a timeout
    looks only now and then); None when it has not ended within HANG_SECONDS."""
    if process.poll() is None:
        ended = os.pidfd_open(process.pid)
        try:
            if not select.select([ended], [], [], HANG_SECONDS)[0]:
                return None
        finally:
            os.close(ended)
    return process.wait()


class Xvfb:
    def __init__(self, wait=HANG_SECONDS):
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
    TITLE = "^Talvo$"  # the window's name, as xdotool searches for it

    def __init__(self, program, folder, wait=HANG_SECONDS, popen=None, **env):
        self.xvfb = Xvfb()
        self.display = self.xvfb.display
        try:
            self.game = subprocess.Popen([program], cwd=folder, **(popen or {}),
                                         env=self.xvfb.env(**dict({"TALVO_WINDOWED": "1", "SDL_AUDIODRIVER": "dummy"},
                                                                  **env)))
        except OSError:
            self.xvfb.stop()
            raise
        self.window = self.wait_for(lambda: self.run_xdotool("search", "--name", self.TITLE).stdout.split()[:1],
                                    wait)

    def run_xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.xvfb.env(), capture_output=True, text=True)

    def xdo(self, *args):
        return self.run_xdotool(*args).stdout.strip()

    def fail(self, text):
        """Ends the run with its reason; a script's window class says whose run."""
        sys.exit("FAILED: " + text)

    def close(self):
        """Ends the program; its exit code."""
        return self.end()[0]

    def until(self, probe, what):
        """Waits for probe() to hold; when it does not in time, closes the
        program and fails the run with what did not show."""
        if not self.wait_for(probe, HANG_SECONDS):
            self.close()
            self.fail("%s did not show within %d s" % (what, HANG_SECONDS))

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

    def capture(self, x, y, width, height):
        """The window's pixels in a rectangle as RGB bytes, row by row; b""
        when they cannot be read, or when the program ends meanwhile (a
        window that goes while it is read can leave the reader waiting)."""
        reader = subprocess.Popen(["import", "-window", self.window, "-crop", "%dx%d+%d+%d" % (width, height, x, y),
                                   "-depth", "8", "rgb:-"], env=self.xvfb.env(),
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        end = time.monotonic() + HANG_SECONDS
        while True:
            try:
                data, _ = reader.communicate(timeout=0.05)
                break
            except subprocess.TimeoutExpired:
                if self.game.poll() is not None or time.monotonic() > end:
                    reader.kill()
                    reader.communicate()
                    return b""
        return data if reader.returncode == 0 and len(data) == width * height * 3 else b""

    def region(self, x, y, width, height):
        """The window's pixels in a rectangle, row by row, as (r, g, b); [] when they cannot be read."""
        data = self.capture(x, y, width, height)
        return [tuple(data[i:i + 3]) for i in range(0, len(data), 3)]

    def pixel(self, x, y):
        """The window's pixel as (r, g, b), or None."""
        seen = self.region(x, y, 1, 1)
        return seen[0] if seen else None

    def shows(self, x, y, colour):
        """Whether the window's pixel is of the colour."""
        p = self.pixel(x, y)
        return p is not None and near(p, colour)

    def menu_shown(self, rundir, menu):
        """Whether the menu screen has slid in whole: its last button, drawn
        last, shows as the bitmaps have it."""
        want = menu_button_picture(rundir, menu)
        _, buttons = MENUS[menu]
        seen = self.region(BUTTON_LEFT, button_top(buttons - 1), BUTTON_WIDTH, BUTTON_HEIGHT)
        return len(seen) == len(want) and all(near(p, q) for p, q in zip(seen, want))

    def box_shown(self):
        """Whether a message box shows."""
        return self.shows(*BOX_PROBE, BOX_FACE)

    def wait_menu(self, rundir, menu, seconds=HANG_SECONDS):
        """True once the menu screen has slid in whole, within `seconds`."""
        return bool(self.wait_for(lambda: self.menu_shown(rundir, menu), seconds))

    def shows_dot(self, rundir, col, row, dot):
        """Whether the mini-map shows the dot of row `dot` of its sheet on the cell."""
        _, _, sheet = read_bitmap(os.path.join(rundir, "Bitmap", DOTS_SHEET))
        want = [p for line in sheet[dot:dot + MINI_MAP_DOT] for p in line[:MINI_MAP_DOT]]
        seen = self.region(MINI_MAP[0] + MINI_MAP_DOT * col, MINI_MAP[1] + MINI_MAP_DOT * row,
                           MINI_MAP_DOT, MINI_MAP_DOT)
        return len(seen) == len(want) and all(near(p, q) for p, q in zip(seen, want))

    def press(self, i):
        """Presses button i of the menu screen, without waiting for what follows."""
        self.button(i, 0)

    def click(self, x, y, wait=0.3):
        """Moves the pointer to the point and clicks there, then pauses `wait`
        seconds. Each xdotool run has the server carry out its requests before
        it ends, so the window has its motion before the click. (mousemove
        --sync would wait out its timeout when the pointer is there already.)"""
        self.xdo("mousemove", "--window", self.window, str(x), str(y))
        self.xdo("click", "--window", self.window, "1")
        time.sleep(wait)

    def button(self, i, wait=1.5):
        """Button i of the menu screen; its slide animation follows."""
        self.click(100, button_top(i) + BUTTON_HEIGHT // 2, wait)

    def key(self, name):
        self.xdo("key", "--window", self.window, name)

    def quit(self, how):
        """Quits the program from outside: "TERM" or "INT" sends it that
        signal, "close" closes its window as a window manager does."""
        if how == "close":
            close_window(self.display, self.window)
        else:
            self.game.send_signal(getattr(signal, "SIG" + how))

    def exit_code(self):
        """The program's exit code once it has ended; None when it has not
        within HANG_SECONDS."""
        return exit_code(self.game)

    def end(self):
        """Esc, as a player quits; the program is killed when it does not stop
        within HANG_SECONDS. Returns its exit code and whether Esc stopped it."""
        stopped = True
        if self.game.poll() is None:
            if self.window:
                self.run_xdotool("key", "--window", self.window, "Escape")
            if self.exit_code() is None:
                stopped = False
                self.kill()
        self.xvfb.stop()
        return self.game.returncode, stopped

    def kill(self):
        if self.game.poll() is None:
            self.game.kill()
            self.game.wait()
        self.xvfb.stop()


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


CLIENT_MESSAGE = 33
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19


@functools.lru_cache(maxsize=None)
def xlib():
    x = ctypes.cdll.LoadLibrary("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XInternAtom.restype = ctypes.c_ulong
    x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x.XDefaultRootWindow.restype = ctypes.c_ulong
    x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    return x


def open_display(display):
    dpy = xlib().XOpenDisplay(display.encode())
    if not dpy:
        raise RuntimeError("cannot open display " + display)
    return dpy


def send_protocol(dpy, window, protocol, *data):
    """Sends a window a message of its WM_PROTOCOLS, as a window manager does."""
    x = xlib()
    event = XEvent()
    event.xclient.type = CLIENT_MESSAGE
    event.xclient.window = int(window)
    event.xclient.message_type = x.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x.XInternAtom(dpy, protocol, 0)
    for i, value in enumerate(data):
        event.xclient.data[1 + i] = value
    x.XSendEvent(dpy, int(window), 0, 0, ctypes.byref(event))
    x.XFlush(dpy)


def close_window(display, window):
    """Asks a window to close as a window manager's close button does: the
    WM_DELETE_WINDOW message of the WM_PROTOCOLS client message."""
    dpy = open_display(display)
    send_protocol(dpy, window, b"WM_DELETE_WINDOW")
    xlib().XCloseDisplay(dpy)


def ping_waits(display, window, seconds):
    """Pings the program's window for `seconds`, one ping after the other, as
    a window manager asks whether a window still answers (_NET_WM_PING). The
    program answers from its loop, where it takes its window's events, once
    each turn: a ping sent soon after one answer waits for the next turn, so
    the longest wait is the loop's longest turn. Returns the waits in ms; a
    ping still unanswered at the end counts with its wait so far."""
    x = xlib()
    dpy = open_display(display)
    root = x.XDefaultRootWindow(dpy)
    ping = x.XInternAtom(dpy, b"_NET_WM_PING", 0)
    x.XSelectInput(dpy, root, SUBSTRUCTURE_NOTIFY_MASK)  # where the answer goes
    fd = x.XConnectionNumber(dpy)
    event, waits, serial = XEvent(), [], 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        serial += 1
        sent = time.monotonic()
        send_protocol(dpy, window, b"_NET_WM_PING", serial)
        answered = False
        while not answered and time.monotonic() < end:
            if not x.XPending(dpy):
                select.select([fd], [], [], max(0.0, end - time.monotonic()))
                continue
            x.XNextEvent(dpy, ctypes.byref(event))
            c = event.xclient
            answered = c.type == CLIENT_MESSAGE and c.data[0] == ping and c.data[1] == serial
        waits.append((time.monotonic() - sent) * 1000)
        time.sleep(0.001)  # a turn begun in this pause is met by the next ping a little late
    x.XCloseDisplay(dpy)
    return waits
