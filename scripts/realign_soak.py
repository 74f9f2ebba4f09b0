#!/usr/bin/env python3
"""Two real programs play one network game over loopback and press F4 at
nearly the same moment, again and again; afterwards their lists of men must
agree. Then the host alone takes a flood of cells messages from its peer's
address, and the gaps between its frames are timed.

The programs (release build) run under Xvfb servers of their own, the host
on 127.0.0.1 and the joiner on 127.0.0.2, each in a folder of its own (its
log.txt). They are driven through their windows with xdotool, as players
would: a game opened, found, joined and started. Then:
- PRESSES times (default 50), F4 on both stations, the second press 0 to
  50 ms after the first, which station first drawn at random; 0.5 s between
  rounds of presses. Each press makes a worker of its station at a random
  free cell, on both stations.
- FROZEN times (default 30), F4 on both stations while both programs are
  stopped (SIGSTOP), then both go on at once (SIGCONT): each takes its key
  before it reads the other's create, as two busy stations do when their
  players press in the same moment, so the two new workers cross.
- After the presses settle, both views jump to the same place (a click on
  the mini-map) and both windows are captured at once. The mini-map shows a
  dot for every man and building in its cell, in the colour of its side
  (own or other, so the owners are read per station): the two must show the
  same owner in every cell. The two logs must agree too: each station's last
  cells line ("N Receive = M") must say that every man the other station
  listed was found here at his place (N = M). Together: every man on the
  map stands on the same cell on both stations, and every man each station
  lists of its own is held by the other at the same place, of the same kind.
- The joiner quits; a socket on its address takes over its port, where the
  host's frames keep arriving (cells and positions every frame). Their gaps
  are timed for 3 s alone, then for 5 s while cells messages flood the host
  from that address as fast as they can be sent: the heaviest it applies
  (1225 entries, one per cell of the map), the largest datagram of cells
  (8188 entries, refused whole) and the largest of positions.
Prints one line of figures (with the count of presses that crossed: the
stations exchanged men's places after them) and exits nonzero when the two
stations disagree or the longest frame gap under the flood reaches 150 ms. It holds the game's ports on 127.0.0.1 and 127.0.0.2, so run
it alone or in a network namespace of its own; it needs Xvfb, xdotool,
ImageMagick's import and python3.

usage: realign_soak.py PROGRAM RUNDIR [PRESSES [FROZEN]]
"""
import os
import random
import re
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path.insert(0, os.path.join(TESTS, "desktop"))
sys.path.insert(0, os.path.join(TESTS, "peer"))
from xvfb import MINI_MAP, MINI_MAP_DOT, GameWindow, counted, log_lines  # noqa: E402
import talvo_wire as wire  # noqa: E402

HOST, JOINER = "127.0.0.1", "127.0.0.2"
MAX_PRESS_GAP = 0.050                 # s between the two presses of a round, at most
MAX_FLOOD_GAP_MS = 150
MINI_MAP_MIDDLE = (575, 385)          # a click there centres both views alike
HOST_HUT, JOINER_HUT = (3, 3), (26, 26)   # a cell of each side's start hut
TREE = (8, 0)                         # a start tree
LOST = "The connection to the other station is lost"


def fail(text):
    print("realign-soak: FAILED: " + text)
    sys.exit(1)


class Station(GameWindow):
    """One program in a folder of its own, under an Xvfb of its own."""

    def __init__(self, program, rundir, ip):
        self.folder, self.rundir = tempfile.mkdtemp(prefix="talvo-soak-"), rundir
        for name in ("Bitmap", "Sound", "maplist.txt"):
            os.symlink(os.path.join(os.path.abspath(rundir), name), os.path.join(self.folder, name))
        super().__init__(program, self.folder, TALVO_LOCAL_IP=ip)
        if not self.window:
            self.end()
            fail("no window appeared for " + ip)
        time.sleep(2.5)  # loading, then the main menu slides in

    def screen(self):
        """The window's pixels as rows of (r, g, b), through a PPM file."""
        path = os.path.join(self.folder, "shot.ppm")
        subprocess.run(["import", "-display", self.display, "-window", self.window, "-depth", "8", "ppm:" + path],
                       check=True, capture_output=True)
        with open(path, "rb") as f:
            data = f.read()
        fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
        width, height = int(fields.group(1)), int(fields.group(2))
        pixels = data[fields.end():]
        return lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])

    def log(self):
        return log_lines(os.path.join(self.folder, "log.txt"))


def through_menus(station, presses):
    """Presses a button of each menu screen in turn, each once it has slid in."""
    for menu, i in presses:
        station.until(lambda: station.menu_shown(station.rundir, menu), "the %s menu" % menu)
        station.press(i)


def meet(host, joiner):
    # multiplayer, LAN games, host set-up, open the game: the lobby
    through_menus(host, [("main", 1), ("multiplayer", 1), ("lan", 0), ("host setup", 0)])
    host.until(lambda: host.menu_shown(host.rundir, "lobby"), "the lobby")
    through_menus(joiner, [("main", 1), ("multiplayer", 1)])  # the LAN games list sweeps for games
    joiner.until(lambda: joiner.menu_shown(joiner.rundir, "lan"), "the LAN games list")
    time.sleep(2.0)                # the host answers a second after the probe
    joiner.click(256, 82)          # the first row of the games list
    joiner.button(1, 2.0)          # join
    host.click(100, 73, 3.0)       # start


def press_both(host, joiner, rng):
    first, second = (host, joiner) if rng.random() < 0.5 else (joiner, host)
    gap = rng.uniform(0, MAX_PRESS_GAP)
    start = time.monotonic() + 0.05

    def press(station, at):
        time.sleep(max(0.0, at - time.monotonic()))
        station.key("F4")

    threads = [threading.Thread(target=press, args=(first, start)),
               threading.Thread(target=press, args=(second, start + gap))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()


def press_frozen(host, joiner):
    """F4 on both while neither program runs; both go on together."""
    for station in (host, joiner):
        os.kill(station.game.pid, signal.SIGSTOP)
    try:
        for station in (host, joiner):
            station.key("F4")  # the X server holds the key for the stopped program
    finally:
        for station in (host, joiner):
            os.kill(station.game.pid, signal.SIGCONT)


def owners(shot, own):
    """Per cell of the mini-map: 'p0', 'p1' (a man or building of that
    player), 't' (a tree) or '' (nothing), from one station's capture; `own`
    is that station's player."""
    at = lambda cell: shot(MINI_MAP[0] + MINI_MAP_DOT * cell[0], MINI_MAP[1] + MINI_MAP_DOT * cell[1])
    own_colour = at(HOST_HUT if own == 0 else JOINER_HUT)
    other_colour = at(JOINER_HUT if own == 0 else HOST_HUT)
    tree_colour = at(TREE)
    names = {own_colour: "p%d" % own, other_colour: "p%d" % (1 - own), tree_colour: "t"}
    return [[names.get(at((c, r)), "") for c in range(wire.MAP_CELLS)] for r in range(wire.MAP_CELLS)]


def compare_screens(host, joiner):
    """The cells whose owner differs between the two mini-maps, captured at once."""
    shots = [None, None]

    def take(i, station):
        shots[i] = station.screen()

    threads = [threading.Thread(target=take, args=(i, s)) for i, s in enumerate((host, joiner))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    a, b = owners(shots[0], 0), owners(shots[1], 1)
    differ = [(c, r) for r in range(wire.MAP_CELLS) for c in range(wire.MAP_CELLS) if a[r][c] != b[r][c]]
    men = sum(1 for row in a for v in row if v in ("p0", "p1"))
    return differ, men


def cells_lines(lines):
    """The figures (N, M) of every cells line of a log, in order."""
    found = []
    for line in lines:
        m = re.fullmatch(r"(\d+) Receive = (\d+)(?: \(x\d+\))?", line)
        if m:
            found.append((int(m.group(1)), int(m.group(2))))
    return found


def flood_messages():
    # The joiner's start men: workers 4 and 5, soldiers 6 and 7.
    heaviest = wire.array_pos([(k % wire.MAP_CELLS, k // wire.MAP_CELLS, k % 4 // 2, 1, 4 + k % 4)
                              for k in range(wire.MAP_CELLS ** 2)])
    largest = wire.array_pos([(k % wire.MAP_CELLS, k // wire.MAP_CELLS % wire.MAP_CELLS, 0, 1, 4) for k in range(8188)])
    positions = bytes([wire.POST_OF_MAN]) + struct.pack(">iiBBi", 920, 920, 0, 0, 4) * 4679
    return [heaviest, largest, positions]


def time_frames(sock, seconds, flood=None):
    """The host's frames arriving for `seconds`: (count, longest gap in ms);
    with `flood`, those messages are sent to the host meanwhile, in turn, as
    fast as they go."""
    stop = time.monotonic() + seconds
    sent = [0]

    def send():
        k = 0
        while time.monotonic() < stop:
            try:
                sock.sendto(flood[k % len(flood)], (HOST, wire.HOST_UDP_PORT))
                sent[0] += 1
            except OSError:
                pass
            k += 1

    sender = threading.Thread(target=send) if flood else None
    if sender:
        sender.start()
    frames, longest, last = 0, 0.0, None
    while time.monotonic() < stop:
        if not select.select([sock], [], [], 0.05)[0]:
            continue
        data, _ = sock.recvfrom(65536)
        if not data or data[0] != wire.ARRAY_POS:
            continue
        now = time.monotonic()
        if last is not None:
            longest = max(longest, (now - last) * 1000)
        last, frames = now, frames + 1
    if sender:
        sender.join()
    return frames, longest, sent[0]


def main():
    if len(sys.argv) < 3:
        fail("usage: realign_soak.py PROGRAM RUNDIR [PRESSES [FROZEN]]")
    program, rundir = os.path.abspath(sys.argv[1]), sys.argv[2]
    presses = int(sys.argv[3]) if len(sys.argv) > 3 else 50
    frozen = int(sys.argv[4]) if len(sys.argv) > 4 else 30
    rng = random.Random(22)
    host = Station(program, rundir, HOST)
    joiner = Station(program, rundir, JOINER)
    try:
        meet(host, joiner)
        for _ in range(presses):
            press_both(host, joiner, rng)
            time.sleep(0.5)
        for _ in range(frozen):
            press_frozen(host, joiner)
            time.sleep(0.5)
        differ, men = [], 0
        for _ in range(15):  # fights near the new workers end within seconds
            time.sleep(1.0)
            for station in (host, joiner):
                station.click(*MINI_MAP_MIDDLE, wait=0.1)
                station.xdo("mousemove", "--window", station.window, "256", "240")  # off the mini-map
            time.sleep(0.5)
            differ, men = compare_screens(host, joiner)
            if not differ:
                break
        joiner.end()
        sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        sock.bind((JOINER, wire.JOINER_UDP_PORT))
        alone = time_frames(sock, 3.0)
        flooded = time_frames(sock, 5.0, flood_messages())
        sock.close()
    finally:
        joiner.end()
        code, _ = host.end()
    host_log, joiner_log = host.log(), joiner.log()
    for station in (host, joiner):
        shutil.rmtree(station.folder, ignore_errors=True)
    before_lost = host_log[:host_log.index(LOST)] if LOST in host_log else host_log
    host_cells, joiner_cells = cells_lines(before_lost), cells_lines(joiner_log)
    made = counted(host_log, "Made men of the other side from its cells") + \
        counted(joiner_log, "Made men of the other side from its cells")
    exchanged = counted(joiner_log, "Exchanged men's places in the list as the other side's cells name them")
    print("realign-soak presses %d frozen %d men_and_buildings_on_map %d cells_differing %d last_cells host %s joiner %s "
          "exchanged %d made_from_cells %d | frames alone %d longest_gap_ms %.0f | flood datagrams %d frames %d "
          "longest_gap_ms %.0f (limit %d) exit %s"
          % (presses, frozen, men, len(differ), host_cells[-1:] or "none", joiner_cells[-1:] or "none", exchanged, made,
             alone[0], alone[1], flooded[2], flooded[0], flooded[1], MAX_FLOOD_GAP_MS, code))
    if differ:
        fail("the mini-maps differ at %s" % differ[:10])
    if not host_cells or not joiner_cells:
        fail("a station logged no cells line: the game did not start")
    for name, cells in (("host", host_cells), ("joiner", joiner_cells)):
        if cells[-1][0] != cells[-1][1]:
            fail("the %s found %d of the %d men the other station listed" % (name, cells[-1][0], cells[-1][1]))
    if flooded[0] == 0 or flooded[1] >= MAX_FLOOD_GAP_MS:
        fail("under the flood the longest frame gap was %.0f ms (limit %d)" % (flooded[1], MAX_FLOOD_GAP_MS))
    if code != 0:
        fail("the host exited %s" % code)


if __name__ == "__main__":
    main()
