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
        self.out.close()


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
