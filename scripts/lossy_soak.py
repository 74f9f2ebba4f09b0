#!/usr/bin/env python3
"""Two real programs play one network game through a lossy link for a
number of minutes, as people play; at the end both stations must hold the
same men and buildings.

The link: the host runs on 127.0.0.1 in a network namespace of its own (A),
the joiner on 127.0.0.2 in another (B), each with its own lo. This process
holds sockets in both: in A, bound to the joiner's address (its UDP port and
the lobby's TCP client side), in B, bound to the host's (its UDP port and a
listener on the lobby port). Every datagram that crosses is dropped with the
given probability, else delayed by 20 to 40 ms (so delays that differ
reorder); the stream's bytes are delayed as much, in order, and never
dropped (so a datagram may overtake the stream message sent before it).
Drops and delays begin with the game (its first cells message): the meeting
in the lobby is not what is measured. The
link counts what it passed and dropped each way by kind, and in particular
the dropped messages 31 (a man left the map) and the fatal blows on
buildings (26 of a lumber house, hut or train house with 0 hit points left),
which, each lost for good, part the stations when nothing mends them.

The programs (release build) run under Xvfb servers of their own and are
played through their windows with xdotool, both at once, each by a player
of its own who keeps his view on his base and reads his mini-map and
command panel: workers are trained in huts, build a train house (again when
it falls) and huts, some chop, and the others go into the train house; it
turns them into sword soldiers, who wait at a rally point and go every few
rounds, all at once, at one of the other side's buildings; those who
stopped on the way (at men they met and felled) are looked for on the map
and sent on, and workers far from home come back. The console's `stock
boost` keeps the stock up and `pop not bound to house` lets huts train past
their room; F4 is pressed on both stations now and then, the second press 0
to 50 ms after the first. Every few rounds both players start a building of
one kind in the same moment (twin starts): each gets a worker ready west of
a free site, the building on the pointer over it (the worker builds from
where he stands, so his construction starts as soon as it is placed), and
both click once both are ready, a few milliseconds apart; the two start
messages then often cross.

At the end the play stops and settles; then both mini-maps (the side shown
in every cell: men and buildings) must agree (captured at once, again until
they do, for a while: men who still walk cross cells), and so must each
log's last cells line ("N Receive = M", N = M: every man the other station
listed was found here at his place), and so must every building list, place
by place (owner, cell, standing, finished), read from both programs with gdb
while they run. Prints one line of figures (loss, minutes, datagrams passed
and dropped each way, the dropped 31s, the fatal blows on buildings and their
26s sent and dropped, what the stations healed: the men taken off the map on
evidence, the men made from cells, the twin starts placed and the greatest
gap between their clicks, the buildings put in the host's order, the
messages about buildings that waited for their places, and the players'
orders) and exits nonzero when the stations disagree, or when the play
produced no entry into a train house or no felled building (it warns when
none of them was dropped).

It must run as root of a user namespace (scripts/lossy-soak.sh starts it
under `unshare -rnpf --mount-proc`); it needs Xvfb, xdotool, ImageMagick's
import, gdb, ip and unshare.

usage: lossy_soak.py PROGRAM RUNDIR LOSS_PERCENT [MINUTES]
"""
import contextlib
import ctypes
import heapq
import os
import random
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realign_soak as soak  # noqa: E402  (it puts the Xvfb kit and the wire module on the path)
from xvfb import DOTS_SHEET, MINI_MAP, MINI_MAP_DOT, counted, near, read_bitmap  # noqa: E402
import talvo_wire as wire  # noqa: E402

HOST, JOINER = soak.HOST, soak.JOINER
DELAY = (0.020, 0.040)          # s a datagram that passes is held, uniform
BUILDING_KINDS = (2, 4, 9)      # lumber house, hut, train house
TAKEN_OFF = "Took a man of the other side off the map: its cells have not listed him for a second"
MADE = "Made men of the other side from its cells"
PUT_IN_ORDER = "Put buildings in the host's order"
WAITED_IN = "Applied a message of the other side about a building once its place could be told"
WAITED_OUT = "Told the other side about a building once its place there could be told"
TAKEN_BACK = "Took back a building that the other side's building started in the same moment on its block"
SETTLE = 5.0                    # s between the end of the play and the first comparison
AGREE_WITHIN = 40               # comparisons, a second apart, for both mini-maps to agree
BUILD_WAIT = 25.0               # s a building placed is given to show up standing
WAVE_EVERY = 3                  # rounds between two attacks of a player's soldiers
MOST_HUTS = 5                   # own huts a player keeps
FEW_MEN = 8                     # huts train workers while fewer men than this stand in the view
MOST_TRAINEES = 4               # workers that wait in a train house
F4_EVERY = 20.0                 # s between two rounds of F4 presses
BOOST_EVERY = 90.0              # s between two `stock boost` on a station
TWIN_EVERY = 2                  # rounds between two twin starts
TWIN_KINDS = ("hut", "lumber house", "train house")
TWIN_WAIT = 120.0               # s a player waits for the other at a twin start
STAGE_WAIT = 12                 # looks, half a second apart, for the staged worker to arrive
TWIN_TRIES = 4                  # times both players get ready for one twin start

HOST_BASE, JOINER_BASE = (6, 6), (25, 27)   # the middle of each side's start base, a cell
MAP = wire.MAP_CELLS            # cells a side of the map
CELL = 40                       # map pixels a cell
VIEW = (512, 480)               # the map view's size on the screen
SLOT = {"worker": (0, 0), "soldier": (0, 0), "hut": (0, 1), "attack": (0, 1), "lumber house": (0, 2),
        "train house": (2, 0)}
ICON_TOP = {"worker": 90, "soldier": 360, "hut": 0, "attack": 330, "lumber house": 30, "train house": 180}
ICON, SLOT_LEFT, SLOT_TOP, SLOT_PITCH = 30, 531, 52, 31
OFF_MINI_MAP = ("575", "300")    # a point on the panel away from the mini-map and the buttons
ATTACK_CURSOR_CENTRE = 16       # the attack cursor's centre lies this far right of and below the mouse

CLONE_NEWNET = 0x40000000
libc = ctypes.CDLL(None, use_errno=True)


def view_at(point):
    """The view's left and top after a click on the mini-map's point."""
    scale = CELL // MINI_MAP_DOT  # map pixels a mini-map pixel
    return (min(max(point[0] * scale - VIEW[0] // 2, 0), MAP * CELL - VIEW[0]),
            min(max(point[1] * scale - VIEW[1] // 2, 0), MAP * CELL - VIEW[1]))


def middle(site):
    return site[0] + 1, site[1] + 1


def fail(text):
    print("lossy-soak: FAILED: " + text)
    sys.exit(1)


# --- network namespaces and the lossy link ---------------------------------------------


def set_netns(fd):
    if libc.setns(fd, CLONE_NEWNET) != 0:
        raise OSError(ctypes.get_errno(), "setns")


@contextlib.contextmanager
def inside(ns):
    """The calling thread in the network namespace `ns` for the block: what
    it opens or starts there stays there."""
    home = os.open("/proc/thread-self/ns/net", os.O_RDONLY)
    there = os.open(ns.path, os.O_RDONLY)
    try:
        set_netns(there)
        yield
    finally:
        set_netns(home)
        os.close(there)
        os.close(home)


class Netns:
    """A network namespace of its own, its lo up, held by a sleeping child."""

    def __init__(self):
        self.proc = subprocess.Popen(["unshare", "-n", "sh", "-c", "ip link set lo up && echo up && exec sleep infinity"],
                                     stdout=subprocess.PIPE)
        if self.proc.stdout.readline().strip() != b"up":
            self.end()
            fail("cannot make a network namespace (run this under unshare -rn)")
        self.path = "/proc/%d/ns/net" % self.proc.pid

    def end(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()


class Station(soak.Station):
    """A program and its X server inside a network namespace. Each X server
    there takes a display number that is free among that namespace's
    abstract sockets, and its socket file in /tmp may be taken over by any
    later server of another namespace: every X client of the station (the
    program, xdotool, import) runs inside its namespace and so reaches its
    server through the abstract socket."""

    def __init__(self, program, rundir, ip, ns):
        self.ns = ns
        with inside(ns):
            super().__init__(program, rundir, ip)

    def run_xdotool(self, *args):
        with inside(self.ns):
            return super().run_xdotool(*args)

    def capture(self, *args):
        with inside(self.ns):
            return super().capture(*args)


class Direction:
    """What the link passed and dropped one way, by kind."""

    def __init__(self, name):
        self.name = name
        self.passed, self.dropped = {}, {}

    def count(self, table, kind):
        table[kind] = table.get(kind, 0) + 1

    def figures(self):
        return "%s passed %d dropped %d (%s)" % (self.name, sum(self.passed.values()), sum(self.dropped.values()),
                                                 " ".join("%d:%d" % k for k in sorted(self.dropped.items())))


class Link(threading.Thread):
    """The forwarder between the namespaces a (the host's) and b (the joiner's)."""

    def __init__(self, a, b, loss, rng):
        super().__init__(daemon=True)
        self.a, self.loss, self.rng = a, loss, rng
        with inside(a):  # stands for the joiner
            self.in_a = self.udp(JOINER, wire.JOINER_UDP_PORT)
        with inside(b):  # stands for the host
            self.in_b = self.udp(HOST, wire.HOST_UDP_PORT)
            self.lobby = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            self.lobby.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            self.lobby.bind((HOST, wire.GAME_PORT))
            self.lobby.listen(4)
        self.to_joiner, self.to_host = Direction("host->joiner"), Direction("joiner->host")
        self.lossy = False
        self.held = []          # (due, order, socket, bytes, address)
        self.order = 0
        self.streams = {}       # a connection -> its other end
        self.stream_held = {}   # a connection -> the (due, bytes) it still has to pass on, in order
        self.fatal = {}         # (direction, kind, index) -> [passed, dropped]
        self.left = {}          # (direction, index) of a 31 -> [passed, dropped]
        self.stopping = threading.Event()

    @staticmethod
    def udp(ip, port):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 1 << 22)
        s.bind((ip, port))
        s.setblocking(False)
        return s

    def cross(self, data, direction, out, to):
        kind = data[0]
        if kind == wire.ARRAY_POS:
            self.lossy = True
        drop = self.lossy and self.rng.random() < self.loss
        direction.count(direction.dropped if drop else direction.passed, kind)
        key, table = None, None
        if kind == wire.DAMAGE and len(data) >= 10 and data[1] in BUILDING_KINDS and data[6:10] == b"\0\0\0\0":
            key, table = (direction.name, data[1], struct.unpack(">i", data[2:6])[0]), self.fatal
        elif kind == wire.MAN_VISIBLE and len(data) >= 5:
            key, table = (direction.name, struct.unpack(">i", data[1:5])[0]), self.left
        if table is not None:
            table.setdefault(key, [0, 0])[1 if drop else 0] += 1
        if not drop:
            self.order += 1
            heapq.heappush(self.held, (time.monotonic() + self.rng.uniform(*DELAY), self.order, out, data, to))

    def accept(self):
        caller, _ = self.lobby.accept()
        with inside(self.a):
            callee = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            callee.bind((JOINER, 0))
            callee.connect((HOST, wire.GAME_PORT))
        except OSError:
            caller.close()
            callee.close()
            return
        self.streams[caller], self.streams[callee] = callee, caller

    def pass_stream(self, s):
        try:
            data = s.recv(65536)
        except OSError:
            data = b""
        other = self.streams[s]
        if data and self.lossy:  # held as long as a datagram, its bytes kept in order
            queue = self.stream_held.setdefault(other, [])
            due = time.monotonic() + self.rng.uniform(*DELAY)
            queue.append((max([due] + [queue[-1][0]] if queue else [due]), data))
            return
        if data and self.send_stream(other, data):
            return
        self.close_stream(s)

    def send_stream(self, to, data):
        try:
            to.sendall(data)
            return True
        except OSError:
            return False

    def close_stream(self, s):
        other = self.streams.get(s)
        for end in (s, other):
            if end is not None:
                self.streams.pop(end, None)
                self.stream_held.pop(end, None)
                end.close()

    def release_streams(self, now):
        for to, queue in list(self.stream_held.items()):
            while queue and queue[0][0] <= now:
                _, data = queue.pop(0)
                if not self.send_stream(to, data):
                    self.close_stream(to)
                    break

    def run(self):
        routes = {self.in_b: (self.to_host, self.in_a, (HOST, wire.HOST_UDP_PORT)),
                  self.in_a: (self.to_joiner, self.in_b, (JOINER, wire.JOINER_UDP_PORT))}
        while not self.stopping.is_set():
            dues = [self.held[0][0]] if self.held else []
            dues += [q[0][0] for q in self.stream_held.values() if q]
            wait = min([0.05] + [max(0.0, due - time.monotonic()) for due in dues])
            ready = select.select([self.in_a, self.in_b, self.lobby] + list(self.streams), [], [], wait)[0]
            for s in ready:
                if s in routes:
                    direction, out, to = routes[s]
                    while True:
                        try:
                            data = s.recv(65536)
                        except BlockingIOError:
                            break
                        except OSError:
                            continue  # an error the kernel reports for an earlier send
                        if data:
                            self.cross(data, direction, out, to)
                elif s is self.lobby:
                    self.accept()
                elif s in self.streams:
                    self.pass_stream(s)
            now = time.monotonic()
            self.release_streams(now)
            while self.held and self.held[0][0] <= now:
                _, _, out, data, to = heapq.heappop(self.held)
                try:
                    out.sendto(data, to)
                except OSError:
                    pass

    def stop(self):
        self.stopping.set()
        self.join()
        for s in [self.in_a, self.in_b, self.lobby] + list(self.streams):
            s.close()

    def figures(self):
        left = [sum(v[i] for v in self.left.values()) for i in (0, 1)]
        fatal_dropped = sum(v[1] for v in self.fatal.values())
        lost_whole = sum(1 for v in self.fatal.values() if v[0] == 0)
        return {"left": len(self.left), "left_dropped": left[1], "fatal": len(self.fatal),
                "fatal_26s": sum(v[0] + v[1] for v in self.fatal.values()), "fatal_dropped": fatal_dropped,
                "fatal_lost_whole": lost_whole}


# --- a player -------------------------------------------------------------------------------


class Sheets:
    """The colours the checks read, from the program's own bitmaps."""

    def __init__(self, rundir):
        _, _, dots = read_bitmap(os.path.join(rundir, "Bitmap", DOTS_SHEET))
        self.other, self.tree, self.own = dots[1][1], dots[3][1], dots[5][1]
        _, _, tiles = read_bitmap(os.path.join(rundir, "Bitmap", "BgBrush.bmp"))
        self.free_tile, self.taken_tile = tiles[CELL - 1][CELL - 1], tiles[CELL - 1][2 * CELL - 1]
        _, _, icons = read_bitmap(os.path.join(rundir, "Bitmap", "TalvoIcon.bmp"))
        self.icons = {name: [p for row in icons[top:top + ICON] for p in row[:ICON]] for name, top in ICON_TOP.items()}


class Player:
    """One station's player. He keeps the view on his base (a click on the
    mini-map puts it there) and finds his men and buildings through the
    mini-map and the command panel."""

    def __init__(self, station, me, sheets, home, base, rally, enemy_base, hut, lumber_house, rng):
        self.st, self.me, self.sheets, self.rng = station, me, sheets, rng
        self.enemy_base = enemy_base      # where his soldiers go when no other dot shows
        self.home_click = home            # mini-map point whose click shows the base
        self.view = view_at(home)
        self.base = base                  # the middle of the base, a cell
        self.rally = rally                # where soldiers wait for the next attack, a cell
        self.huts = {hut: 0.0}            # own huts, top-left cell: when placed
        self.lumber_house = lumber_house
        self.house, self.house_since = None, 0.0
        self.builders = []                # (cell, site, when) of the workers sent to build lately
        self.keys = threading.Lock()      # the console line and F4 do not mix
        self.boosted = 0.0
        self.done = {"into house": 0, "attack": 0, "build": 0, "train worker": 0, "train soldier": 0, "chop": 0}
        self.twins = 0                    # twin starts tried
        self.staged = None                # the site of the next twin start, its worker sent west of it
        self.twinned = []                 # lumber houses and train houses of twin starts
        self.unreached = set()            # staged sites whose worker did not get there

    # reading the screen
    def mini_map(self):
        self.st.xdo("mousemove", "--window", self.st.window, *OFF_MINI_MAP)  # the pointer hides dots
        time.sleep(0.05)
        width = MAP * MINI_MAP_DOT
        data = self.st.capture(MINI_MAP[0], MINI_MAP[1], width, width)
        if not data:
            return {}
        seen = {}
        for r in range(MAP):
            for c in range(MAP):
                at = 3 * ((MINI_MAP_DOT * r + 1) * width + MINI_MAP_DOT * c + 1)  # not under the view's frame
                p = tuple(data[at:at + 3])
                seen[(c, r)] = next((name for name, colour in (("own", self.sheets.own), ("other", self.sheets.other),
                                                              ("tree", self.sheets.tree)) if near(p, colour)), "")
        return seen

    def shows(self, name):
        row, col = SLOT[name]
        seen = self.st.region(SLOT_LEFT + SLOT_PITCH * col, SLOT_TOP + SLOT_PITCH * row, ICON, ICON)
        want = self.sheets.icons[name]
        return len(seen) == len(want) and all(near(p, q) for p, q in zip(seen, want))

    # where things are
    def screen(self, cell):
        return cell[0] * CELL + CELL // 2 - self.view[0], cell[1] * CELL + CELL // 2 - self.view[1]

    def in_view(self, cell):
        x, y = self.screen(cell)
        return 4 <= x < VIEW[0] - 4 and 4 <= y < VIEW[1] - 4

    def buildings(self):
        return list(self.huts) + [self.lumber_house] + ([self.house] if self.house else []) + self.twinned

    def in_building(self, cell):
        return any(s[0] <= cell[0] < s[0] + 3 and s[1] <= cell[1] < s[1] + 3 for s in self.buildings())

    # acting
    def look_at(self, point):
        """A click on the mini-map's point: the view's middle goes there."""
        self.st.click(MINI_MAP[0] + point[0], MINI_MAP[1] + point[1], wait=0.15)
        self.view = view_at(point)

    def go_home(self):
        self.look_at(self.home_click)

    def select(self, cell):
        self.st.click(*self.screen(cell), wait=0.15)

    def press(self, name):
        row, col = SLOT[name]
        self.st.click(SLOT_LEFT + SLOT_PITCH * col + ICON // 2, SLOT_TOP + SLOT_PITCH * row + ICON // 2, wait=0.15)

    def order(self, cell):
        """A right click on the cell: the selected men go there (into a
        train house, to a tree)."""
        x, y = self.screen(cell)
        self.st.xdo("mousemove", "--window", self.st.window, str(x), str(y))
        self.st.xdo("click", "--window", self.st.window, "3")
        time.sleep(0.1)

    def order_far(self, cell):
        """A right click on the cell on the mini-map."""
        self.st.xdo("mousemove", "--window", self.st.window, str(MINI_MAP[0] + MINI_MAP_DOT * cell[0]),
                    str(MINI_MAP[1] + MINI_MAP_DOT * cell[1]))
        self.st.xdo("click", "--window", self.st.window, "3")
        time.sleep(0.1)

    def attack(self, cell):
        """With a soldier selected: his attack key, then the cell on the mini-map."""
        self.press("attack")
        self.st.click(MINI_MAP[0] + MINI_MAP_DOT * cell[0] - ATTACK_CURSOR_CENTRE,
                      MINI_MAP[1] + MINI_MAP_DOT * cell[1] - ATTACK_CURSOR_CENTRE, wait=0.1)

    def console(self, line):
        with self.keys:
            self.st.key("Return")
            self.st.xdo("type", "--window", self.st.window, "--delay", "30", line)
            self.st.key("Return")
        time.sleep(0.2)

    def standing(self, site, name, seen):
        """Whether the own building at the site stands: selects it."""
        if seen.get(middle(site)) != "own" or not self.in_view(middle(site)):
            return False
        self.select(middle(site))
        return self.shows(name)

    def find_worker(self, seen, to):
        """Selects the worker nearest the cell `to` (of the first few men tried)."""
        cells = [c for c, v in seen.items() if v == "own" and self.in_view(c) and not self.in_building(c)]
        cells.sort(key=lambda c: (c[0] - to[0]) ** 2 + (c[1] - to[1]) ** 2)
        for cell in cells[:8]:
            self.select(cell)
            if self.shows("hut"):
                return cell
        return None

    def sites(self, seen, clear_of, toward):
        """Free sites in the view, nearest the cell `toward` first, a cell at
        least from the blocks `clear_of` (a way between buildings for walkers
        and room for the men they train)."""
        left, top = self.view[0] // CELL + 1, self.view[1] // CELL + 1
        found = []
        for c in range(left, MAP - 2):
            for r in range(top, MAP - 2):
                if (c + 3) * CELL - self.view[0] > VIEW[0] or (r + 3) * CELL - self.view[1] > VIEW[1]:
                    continue
                block = [(c + i, r + j) for i in range(3) for j in range(3)]
                ring = [(c + i, r + j) for i in range(-1, 4) for j in range(-1, 4) if (c + i, r + j) not in block]
                if any(seen.get(x, "x") for x in block) or not any(seen.get(x, "x") == "" for x in ring):
                    continue
                if any(abs(c - o[0]) < 4 and abs(r - o[1]) < 4 for o in clear_of):
                    continue
                found.append(((c + 1 - toward[0]) ** 2 + (r + 1 - toward[1]) ** 2, (c, r)))
        return [site for _, site in sorted(found)]

    def target(self, seen):
        """Where a wave of soldiers goes: the middle of one of the other side's
        buildings (a block of 3 x 3 of its cells), else its man nearest its
        base."""
        other = [c for c, v in seen.items() if v == "other"]
        blocks = [c for c in other if all(seen.get((c[0] + i, c[1] + j)) == "other" for i in range(3) for j in range(3))]
        if blocks:
            return middle(self.rng.choice(blocks))
        near_base = lambda c: (c[0] - self.enemy_base[0]) ** 2 + (c[1] - self.enemy_base[1]) ** 2
        return min(other, key=near_base) if other else self.enemy_base

    def ghost(self, site):
        """The placement's tiles over the site: 'free', 'taken' or '' (none shown)."""
        x0, y0 = site[0] * CELL - self.view[0], site[1] * CELL - self.view[1]
        seen = self.st.region(x0, y0, 3 * CELL, 3 * CELL)
        if not seen:
            return ""
        corners = [seen[(CELL * j + CELL - 1) * 3 * CELL + CELL * i + CELL - 1] for i in range(3) for j in range(3)]
        if all(near(p, self.sheets.free_tile) for p in corners):
            return "free"
        return "taken" if any(near(p, self.sheets.free_tile) or near(p, self.sheets.taken_tile) for p in corners) else ""

    def hover(self, site):
        """Puts the building being placed over the site: whether its tiles show it free."""
        # The building hangs below and to the right of the pointer, one cell on.
        x = (site[0] - 1 - self.view[0] // CELL) * CELL + 2
        y = (site[1] - 1 - self.view[1] // CELL) * CELL + 2
        self.st.xdo("mousemove", "--window", self.st.window, str(x), str(y))
        time.sleep(0.15)
        return self.ghost(site) == "free"

    def cancel_placement(self):
        """A right click in the view ends the placement, and only that."""
        self.st.xdo("mousemove", "--window", self.st.window, "256", "240")
        self.st.xdo("click", "--window", self.st.window, "3")

    def stage(self, seen):
        """Sends a worker to the cell west of the free site in the view
        nearest to him, for the next twin start: from there he builds on that
        site where he stands, so his construction starts as soon as it is
        placed. A site whose worker did not get there is not tried again."""
        self.staged = None
        free = lambda c: seen.get(c, "x") == "" and self.in_view(c)
        worker = self.find_worker(seen, self.base)
        sites = [s for s in self.sites(seen, [], self.base) if free((s[0] - 1, s[1])) and s not in self.unreached]
        if not worker or not sites:
            return
        self.staged = min(sites, key=lambda s: (s[0] - 1 - worker[0]) ** 2 + (s[1] - worker[1]) ** 2)
        self.order((self.staged[0] - 1, self.staged[1]))

    def ready_beside(self, kind, seen):
        """Selects a worker who stands beside a free site in the view, in line
        with its top-left cell (west or east of it in its row, north or south
        in its column: the cell he would build from), and puts the building
        of `kind` over it; the staged worker is tried first. The site, or None."""
        if self.staged:  # he may still be on his way
            for _ in range(STAGE_WAIT):
                if seen.get((self.staged[0] - 1, self.staged[1])) == "own":
                    break
                time.sleep(0.5)
                seen = self.mini_map()
            else:
                self.unreached.add(self.staged)
        men = [c for c, v in seen.items() if v == "own" and self.in_view(c) and not self.in_building(c)]
        self.rng.shuffle(men)
        if self.staged:
            men.insert(0, (self.staged[0] - 1, self.staged[1]))
        for worker in men:
            for site in ((worker[0] + 1, worker[1]), (worker[0], worker[1] + 1), (worker[0], worker[1] - 3),
                         (worker[0] - 3, worker[1])):
                block = [(site[0] + i, site[1] + j) for i in range(3) for j in range(3)]
                if seen.get(worker) != "own" or any(seen.get(x, "x") for x in block) or \
                        not all(self.in_view(x) for x in block):
                    continue
                self.select(worker)
                if not self.shows("hut"):
                    break
                self.press(kind)
                if self.hover(site):
                    return site
                self.cancel_placement()
        return None

    def twin(self, twins, seen):
        """A twin start: ready beside a site, then the click once the other
        player is ready too; tried again, with a worker sent to a new site,
        while either is not."""
        n = self.twins
        self.twins += 1
        kind = TWIN_KINDS[n % len(TWIN_KINDS)]
        for attempt in range(TWIN_TRIES):
            site = self.ready_beside(kind, seen)
            placed = twins.meet(self.me, (n, attempt), site is not None)
            if site and placed:
                self.st.xdo("click", "--window", self.st.window, "1")
                twins.clicked(self.me, n, time.monotonic())
                if kind == "hut":
                    self.huts[site] = time.monotonic()
                else:
                    self.twinned.append(site)
                time.sleep(0.2)
                return
            if site:
                self.cancel_placement()
            if placed is None:  # the other player has stopped
                return
            self.go_home()
            self.stage(self.mini_map())
            seen = self.mini_map()

    def build(self, kind, seen):
        """A worker builds a hut or a train house at a free site; its site or None."""
        clear_of = [self.house] if kind == "hut" and self.house else list(self.huts) if kind == "train house" else []
        # The train house stands in the base, huts toward the other side (where its soldiers come).
        sites = self.sites(seen, clear_of, self.base if kind == "train house" else self.enemy_base)[:5]
        builder = sites and self.find_worker(seen, sites[0])
        if not builder:
            return None
        self.press(kind)
        placed = None
        for site in sites:
            if not self.hover(site):
                continue
            self.st.xdo("click", "--window", self.st.window, "1")
            time.sleep(0.2)
            if self.ghost(site) == "":
                placed = site
                break
        if not placed:
            self.cancel_placement()
        else:
            self.done["build"] += 1
            self.builders.append((builder, placed, time.monotonic()))
        return placed

    def command(self, seen, wave, target, home):
        """Orders to the men of this station that the view shows: soldiers go
        at the target in a wave, else to the rally point (at home); workers go
        into the train house (at home straight to its nearest cell, from afar
        through the mini-map, or home while there is none), or some of them
        chop."""
        trees = [c for c, v in seen.items() if v == "tree" and self.in_view(c)]
        men = [c for c, v in seen.items() if v == "own" and self.in_view(c) and not self.in_building(c)]
        self.rng.shuffle(men)
        now = time.monotonic()
        self.builders = [b for b in self.builders if now - b[2] < BUILD_WAIT]
        # a builder on his way (between where he was and his site) is left alone
        on_way = lambda c, b, site: all(min(b[k], site[k] - 1) <= c[k] <= max(b[k], site[k] + 3) for k in (0, 1))
        men = [c for c in men if not any(on_way(c, b, site) for b, site, _ in self.builders)]
        into = 0
        for cell in men[:20]:
            self.select(cell)
            if self.shows("attack"):
                if wave:
                    self.attack(target)
                    self.done["attack"] += 1
                elif home:
                    self.order(self.rally)
            elif self.shows("hut"):
                if not home and not self.house:
                    self.order_far(self.base)
                elif self.house and into < MOST_TRAINEES:
                    h = self.house
                    if home:  # a straight walk bumps into it
                        self.order((min(max(cell[0], h[0]), h[0] + 2), min(max(cell[1], h[1]), h[1] + 2)))
                    else:
                        self.order_far(middle(h))
                    self.done["into house"] += 1
                    into += 1
                elif home and trees and self.rng.random() < 0.3:
                    self.order(self.rng.choice(trees))
                    self.done["chop"] += 1

    def round(self, number, twins):
        self.go_home()
        if time.monotonic() - self.boosted > BOOST_EVERY:
            self.console("stock boost")
            self.boosted = time.monotonic()
        seen = self.mini_map()
        if number % TWIN_EVERY == 1:
            self.twin(twins, seen)
            seen = self.mini_map()
        now = time.monotonic()
        # Huts that stand, or were placed lately and may still be going up.
        self.huts = {h: t for h, t in self.huts.items() if seen.get(middle(h)) == "own" or now - t < BUILD_WAIT}
        if not (self.house and self.standing(self.house, "soldier", seen)):
            if not self.house or now - self.house_since > BUILD_WAIT:
                self.house, self.house_since = self.build("train house", seen), now
        elif number % 2 == 0 and len(self.huts) < MOST_HUTS:
            hut = self.build("hut", seen)
            if hut:
                self.huts[hut] = now
        idle = [c for c, v in seen.items() if v == "own" and self.in_view(c) and not self.in_building(c)]
        for hut in self.huts if len(idle) < FEW_MEN else []:  # men standing about draw the other side's blows
            if self.standing(hut, "worker", seen):
                self.press("worker")
                self.done["train worker"] += 1
                break
        if self.house:
            for _ in range(MOST_TRAINEES):
                if not self.standing(self.house, "soldier", seen):
                    break
                self.press("soldier")
                self.done["train soldier"] += 1
                time.sleep(0.8)
        seen = self.mini_map()  # after the builders' first steps
        wave = number % WAVE_EVERY == WAVE_EVERY - 1
        target = self.target(seen)
        self.command(seen, wave, target, home=True)
        if wave or not any(v == "own" for c, v in seen.items() if self.in_view(c)):
            # the soldiers who stopped on the way, at men they met, go on; workers come home
            strays = [c for c, v in seen.items() if v == "own" and not self.in_view(c)]
            if strays:
                window = lambda c: sum(1 for d in strays if abs(d[0] - c[0]) <= 6 and abs(d[1] - c[1]) <= 5)
                most = max(strays, key=window)
                self.look_at((MINI_MAP_DOT * most[0] + 1, MINI_MAP_DOT * most[1] + 1))
                self.command(self.mini_map(), wave, target, home=False)
        if (number + 1) % TWIN_EVERY == 1:
            self.go_home()
            self.stage(self.mini_map())

    def play(self, until, stop, twins):
        number = 0
        self.console("pop not bound to house")
        while time.monotonic() < until and not stop.is_set():
            self.round(number, twins)
            number += 1
        twins.leave()


class Twins:
    """Where the two players meet for a twin start: each says whether it is
    ready, and both click only when both are."""

    def __init__(self):
        self.barrier = threading.Barrier(2)
        self.ready, self.at = {}, {}     # by twin number: the players ready, their clicks' times
        self.lock = threading.Lock()
        self.gone = False                # a player has stopped playing

    def meet(self, me, n, ready):
        """Whether both players are ready for the twin start `n`; None when the
        other player has stopped playing (or never came)."""
        with self.lock:
            self.ready.setdefault(n, [False, False])[me] = ready
            if self.gone:
                return None
        try:
            self.barrier.wait(TWIN_WAIT)
        except threading.BrokenBarrierError:
            return None
        with self.lock:
            return all(self.ready[n])

    def clicked(self, me, n, when):
        with self.lock:
            self.at.setdefault(n, [None, None])[me] = when

    def leave(self):
        with self.lock:
            self.gone = True
        self.barrier.abort()  # the other waits no more

    def figures(self):
        gaps = [abs(a - b) * 1000 for a, b in self.at.values() if a is not None and b is not None]
        return len(gaps), max(gaps, default=0.0)


# Both programs' building lists, read through gdb while the program runs:
# one line a building, "KIND OWNER COL ROW EXISTS FINISHED", list by list in
# list order.
GDB_LISTS = r"""
import gdb
def pointers(v, name):  # the pointer fields of this name in v and its bases
    found = []
    for f in v.type.strip_typedefs().fields():
        if f.is_base_class:
            found += pointers(v[f], name)
        elif f.name == name and f.type.strip_typedefs().code == gdb.TYPE_CODE_PTR:
            found.append(v[f])
        elif f.name == "_M_t":
            found += pointers(v[f], name)
    return found
def unique(v):
    return pointers(v, "_M_head_impl")[0]
station = gdb.parse_and_eval("'(anonymous namespace)::current'")
form = unique(station.dereference()["app_"]).dereference()["mainForm_"]
form = form.cast(gdb.lookup_type("TFormMain").pointer()).dereference()
print("LISTS")
for name, kind, building in (("Huts", 4, 2), ("LumberHouses", 2, 1), ("TrainHouses", 9, 1)):
    items = form[name].dereference()["items_"]["_M_impl"]
    at, end = items["_M_start"], items["_M_finish"]
    while at != end:
        b = at.dereference().dereference()
        print("LIST %d %d %d %d %d %d" % (kind, int(b["Owner"]), int(b["Tile"]["x"]), int(b["Tile"]["y"]),
                                      int(b["Exists"]), int(b["State"]) != building))
        at += 1
"""


def building_lists(station):
    """The station's building lists, or None when gdb could not read them."""
    script = os.path.join(station.folder, "lists.py")
    with open(script, "w") as f:
        f.write(GDB_LISTS)
    r = subprocess.run(["gdb", "-p", str(station.game.pid), "-batch", "-nx", "-x", script],
                       capture_output=True, text=True, timeout=60)
    out = r.stdout.splitlines()
    if "LISTS" not in out:
        print("lossy-soak: gdb could not read the lists: %s" % (r.stderr.strip().splitlines() or ["?"])[-1])
        return None
    return [tuple(int(x) for x in line.split()[1:]) for line in out if line.startswith("LIST ")]


def press_f4(players, rng, until, stop):
    while time.monotonic() < until and not stop.is_set():
        stop.wait(F4_EVERY * rng.uniform(0.5, 1.5))
        with players[0].keys, players[1].keys:
            soak.press_both(players[0].st, players[1].st, rng)


def sides(player, seen):
    """The mini-map by player number: 'p0', 'p1', 't' or ''."""
    own, other = "p%d" % player.me, "p%d" % (1 - player.me)
    return {c: {"own": own, "other": other, "tree": "t"}.get(v, "") for c, v in seen.items()}


def compare(players):
    shots = [None, None]

    def take(i):
        shots[i] = players[i].mini_map()

    threads = [threading.Thread(target=take, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if not shots[0] or not shots[1]:
        return None
    a, b = sides(players[0], shots[0]), sides(players[1], shots[1])
    return [c for c in sorted(a) if a[c] != b[c]]


def main():
    if len(sys.argv) < 4:
        fail("usage: lossy_soak.py PROGRAM RUNDIR LOSS_PERCENT [MINUTES]")
    signal.signal(signal.SIGTERM, lambda *_: fail("stopped"))  # what it started ends first
    program, rundir = os.path.abspath(sys.argv[1]), sys.argv[2]
    loss = float(sys.argv[3])
    minutes = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    rng = random.Random(28)
    sheets = Sheets(rundir)
    a, b = Netns(), Netns()
    stations, link = [], None
    try:
        host = Station(program, rundir, HOST, a)
        stations.append(host)
        joiner = Station(program, rundir, JOINER, b)
        stations.append(joiner)
        link = Link(a, b, loss / 100.0, random.Random(rng.random()))
        link.start()
        soak.meet(host, joiner)
        deadline = time.monotonic() + 15
        while not (link.to_joiner.passed.get(wire.ARRAY_POS) and link.to_host.passed.get(wire.ARRAY_POS)):
            if time.monotonic() > deadline:
                fail("the game did not start: no cells messages crossed")
            time.sleep(0.2)
        players = [Player(host, 0, sheets, (10, 10), HOST_BASE, (11, 10), JOINER_BASE, (3, 3), (9, 3), random.Random(rng.random())),
                   Player(joiner, 1, sheets, (49, 56), JOINER_BASE, (20, 24), HOST_BASE, (26, 26), (20, 26), random.Random(rng.random()))]
        started = time.monotonic()
        until, stop = started + 60 * minutes, threading.Event()
        twins = Twins()
        threads = [threading.Thread(target=p.play, args=(until, stop, twins)) for p in players]
        threads.append(threading.Thread(target=press_f4, args=(players, rng, until, stop)))
        for t in threads:
            t.start()
        try:
            for t in threads:
                t.join()
        finally:
            stop.set()
        played = (time.monotonic() - started) / 60
        time.sleep(SETTLE)
        differ, tries = None, 0
        for tries in range(1, AGREE_WITHIN + 1):
            found = compare(players)
            if found is not None and (differ is None or len(found) < len(differ)):
                differ = found
            if differ == []:
                break
            time.sleep(1.0)
        lists = [building_lists(host), building_lists(joiner)]
        codes = [joiner.end()[0], host.end()[0]]
    finally:
        for station in stations:
            station.kill()
        if link:
            link.stop()
        a.end()
        b.end()
    logs = [host.log(), joiner.log()]
    for station in stations:
        shutil.rmtree(station.folder, ignore_errors=True)
    host_log = logs[0][:logs[0].index(soak.LOST)] if soak.LOST in logs[0] else logs[0]
    cells = [soak.cells_lines(host_log), soak.cells_lines(logs[1])]
    f = link.figures()
    taken = [counted(log, TAKEN_OFF) for log in logs]
    made = [counted(log, MADE) for log in logs]
    done = lambda key: "%d/%d" % (players[0].done[key], players[1].done[key])
    twin_pairs, twin_gap = twins.figures()
    lists_differ = None if None in lists else [
        i for i in range(max(len(lists[0]), len(lists[1])))
        if i >= len(lists[0]) or i >= len(lists[1]) or lists[0][i] != lists[1][i]]
    last = lambda lines: "%d/%d" % lines[-1] if lines else "none"
    print("lossy-soak loss %.1f%% minutes %.1f | %s | %s | men into train houses (31) %d, dropped %d | buildings felled "
          "%d (fatal 26s %d, dropped %d, every copy dropped for %d) | healed: men taken off host %d joiner %d, made "
          "from cells host %d joiner %d | twin starts %d (clicks at most %.0f ms apart), buildings put in the host's "
          "order %d, taken back %d, messages about buildings that waited: applied %d, told %d | "
          "building lists differing %s (of %s) | orders host/joiner: into house %s, chop %s, build %s, train worker %s, train soldier %s, attack %s | "
          "cells differing %s (best of %d) | last cells found/listed host %s joiner %s | exit host %s joiner %s"
          % (loss, played, link.to_joiner.figures(), link.to_host.figures(), f["left"], f["left_dropped"], f["fatal"],
             f["fatal_26s"], f["fatal_dropped"], f["fatal_lost_whole"], taken[0], taken[1], made[0], made[1],
             twin_pairs, twin_gap, counted(logs[1], PUT_IN_ORDER), counted(logs[1], TAKEN_BACK),
             counted(logs[0], WAITED_IN) + counted(logs[1], WAITED_IN),
             counted(logs[0], WAITED_OUT) + counted(logs[1], WAITED_OUT),
             "unread" if lists_differ is None else len(lists_differ), "/".join(str(len(l or [])) for l in lists),
             done("into house"), done("chop"), done("build"), done("train worker"), done("train soldier"), done("attack"),
             "none" if differ is None else len(differ), tries, last(cells[0]), last(cells[1]), codes[1], codes[0]))
    if f["left"] == 0 or f["fatal"] == 0:
        fail("the play produced no %s" % ("entry into a train house" if f["left"] == 0 else "felled building"))
    if loss > 0 and (f["left_dropped"] == 0 or f["fatal_dropped"] == 0):
        print("lossy-soak: WARNING: no %s was dropped: this run did not try that mend"
              % ("message 31" if f["left_dropped"] == 0 else "fatal blow on a building"))
    if differ is None:
        fail("the mini-maps could not be read")
    if differ:
        fail("the mini-maps differ at %d cells: %s" % (len(differ), differ[:10]))
    if lists_differ is None:
        fail("the building lists could not be read")
    if lists_differ:
        fail("the building lists differ at %d places, first: host %s joiner %s" % (
            len(lists_differ), lists[0][lists_differ[0]] if lists_differ[0] < len(lists[0]) else None,
            lists[1][lists_differ[0]] if lists_differ[0] < len(lists[1]) else None))
    for name, lines in (("host", cells[0]), ("joiner", cells[1])):
        if not lines:
            fail("the %s logged no cells line" % name)
        if lines[-1][0] != lines[-1][1]:
            log = logs[0] if name == "host" else logs[1]
            print("lossy-soak: the %s's log ends:\n  %s" % (name, "\n  ".join(log[-25:])))
            fail("the %s found %d of the %d men the other station listed" % (name, lines[-1][0], lines[-1][1]))


if __name__ == "__main__":
    main()
