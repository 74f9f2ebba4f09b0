#!/usr/bin/env python3
"""Two real programs play one network game through a lossy link for a
number of minutes, as people play; at the end both stations must hold the
same men and buildings, and the run must have shown what it claims.

The link: the host runs on 127.0.0.1 in a network namespace of its own (A),
the joiner on 127.0.0.2 in another (B), each with its own lo. This process
holds sockets in both: in A, bound to the joiner's address (its UDP port and
the lobby's TCP client side), in B, bound to the host's (its UDP port and a
listener on the lobby port). Every datagram that crosses is dropped with the
given probability, else delayed by 20 to 40 ms (so delays that differ
reorder); the stream's bytes are delayed as much, in order, and never
dropped (so a datagram may overtake the stream message sent before it).
Drops and delays begin with the game (its first cells message): the meeting
in the lobby is not what is measured. The link counts what it passed and
dropped each way by kind, and in particular the dropped messages 31 (a man
left the map) and the fatal blows on buildings (26 of a lumber house, hut or
train house with 0 hit points left), which, each lost for good, part the
stations when nothing mends them. It cuts each way of the stream into
messages as its receiver does, and times every start message (27): when it
took it in and when it passed it on.

The programs (release build) run under Xvfb servers of their own and are
played through their windows with xdotool, both at once, each by a player
of its own who keeps his view on his base and reads his mini-map and
command panel: workers are trained in huts, build a train house (again when
it falls) and huts, some chop, and the others go into the train house (one
stays at home); it turns them into sword soldiers, who wait at a rally point
and go every few rounds, all at once, at one of the other side's buildings;
those who stopped on the way (at men they met and felled) are looked for on
the map and sent on, and workers far from home come back. The console's
`stock boost` keeps the stock up and `pop not bound to house` lets huts
train past their room; F4 is pressed on both stations now and then, the
second press 0 to 50 ms after the first.

Twin starts: TWIN_PLANNED times, spread evenly over the play (at least
TWIN_GAP_LEAST apart), both players start a building of one kind (hut,
lumber house, train house in turn) in the same moment. At the start each
lays out twin sites on his side of the map, from the mini-map: free blocks
outside his base's view, each with a free builder cell west of it, a cell
of way between them. A worker of his (the mason) walks from site to site:
the player clicks him along, leg by leg, on a way of free cells, to the
builder cell of the next site, where he builds on the site from where he
stands, so that his construction starts as soon as it is placed. When one
falls or gets lost, the nearest worker on his side within MOST_WALK
cells takes his place (the base keeps one), else one that F4 makes; when
a site is taken, he goes on to the next. For a twin start each player puts his view
on the mason's site, selects him and holds the building over the site;
once both are ready both click at one agreed moment, else both try again.
A player who waits TWIN_WAIT for the other gives that meeting up, counted
and printed; the next twin start comes as planned. The link tells the twin
starts whose start messages crossed: each was taken in before the other
was passed on.

When the play ends, F4 is pressed twice on both stations (a worker of each
side on the map), and the game settles; then both mini-maps (the side shown
in every cell: men and buildings) must agree (captured at once, again until
they do, for a while: men who still walk cross cells), and so must every
building list, place by place (owner, cell, standing, finished), read from
both programs with gdb while they run (again until they agree, for a
while: a building may finish between both reads). Both programs then quit
(the joiner first) and each log's last cells line ("N Receive = M") must
say that the station found every man the other listed (N = M > 0).

Prints one line of figures (loss, minutes, seed, datagrams passed and
dropped each way, the dropped 31s, the fatal blows on buildings and their
26s sent and dropped, what the stations healed: the men taken off the map
on evidence, the men made from cells; the twin sites laid out, the twin
starts clicked, started on both stations and crossed, by thirds of the
play, how far apart both start messages reached the link, the meetings
given up, the masons sent; the buildings put in the host's order, the messages about
buildings that waited for their places, the players' orders) and exits
nonzero, naming each reason, when
- the stations disagree: the mini-maps, a building list, or a last cells
  line that found fewer men than the other station listed;
- what it read is empty or not whole: a mini-map read without men of both
  sides and trees, a read of the lists with a python error of gdb's or
  without the trailer whose lengths it must match, a list shorter than the
  start map's, a log missing or one that left lines out, no cells line, a
  last cells line that names no man, a stream it could not cut into
  messages;
- fewer than MIN_CROSSED twin starts crossed, a third of the play held
  none, or the joiner's log put buildings in the host's order fewer than
  MIN_CROSSED times;
- a program exited nonzero or did not stop on Esc, a stream connection
  ended before the end of the game, or the joiner logged that it lost its
  connection;
- the play produced no entry into a train house or no felled building (it
  warns when none of them was dropped), or a player stopped on an error.

It must run as root of a user namespace (scripts/lossy-soak.sh starts it
under `unshare -rnpf --mount-proc`); it needs Xvfb, xdotool, ImageMagick's
import, gdb, ip and unshare. `lossy_soak.py --self-check` runs the checks
on crafted empty and partial reads, without a program.

usage: lossy_soak.py PROGRAM RUNDIR LOSS_PERCENT [MINUTES [SEED]]
"""
import contextlib
import ctypes
import heapq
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
import threading
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import realign_soak as soak  # noqa: E402  (it puts the Xvfb kit and the wire module on the path)
from xvfb import DOTS_SHEET, MINI_MAP, MINI_MAP_DOT, counted, log_lines, near, read_bitmap  # noqa: E402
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
TWIN_PLANNED = 12               # twin starts spread evenly over the play ...
TWIN_GAP_LEAST = 25.0           # ... at least this many s apart
TWIN_KINDS = ("hut", "lumber house", "train house")
KIND_CODE = {"hut": 4, "lumber house": 2, "train house": 9}   # a building kind as the messages name it
TWIN_WAIT = 120.0               # s a player waits for the other at a twin start
TWIN_TRIES = 3                  # times both players get ready for one twin start
CLICK_LEAD = 0.05               # s from the moment both are ready to their clicks
LEG_TIME, CELL_TIME = 3.0, 1.0  # s a worker is given to walk a leg: this, and this much a cell
WORKERS_TRIED = 6               # men looked at for a worker to be the mason
MOST_WALK = 30                  # cells (along rows and columns) from a worker to a twin site, at most
F4_TRIES = 4                    # F4 presses for a worker near a twin site
REORDER = 4.0                   # s between two orders of a worker who has not got to his leg's end
TURN_COST = 4                   # cells a turn of a walk is worth: walks keep to few legs
TWIN_MARGIN = 3                 # cells a twin site lies nearer its own base than the other side's
START_SLACK = 2.0               # s between a click's return and the link's taking in its start message, at most
MIN_CROSSED = 5                 # twin starts whose start messages crossed, at least, over the play
PARTS = 3                       # parts of the play that must each hold a twin start that crossed
FINAL_F4 = 2                    # F4 presses on both stations once the play ends (men of both sides)
LIST_READS = 5                  # reads of both building lists, LIST_GAP apart, until they agree
LIST_GAP = 3.0                  # s between two reads of the building lists
LEAST_IN_LIST = {4: 2, 2: 2, 9: 1}  # by kind: the start map's huts and lumber houses; a train house was built
LEFT_OUT = re.compile(r"\d+ more .* were left out: ")  # the closing line of a log that left lines out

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


def far(p, q):
    return ((p[0] - q[0]) ** 2 + (p[1] - q[1]) ** 2) ** 0.5


def steps(p, q):
    """Cells between two cells along rows and columns."""
    return abs(p[0] - q[0]) + abs(p[1] - q[1])


def block(site):
    return [(site[0] + i, site[1] + j) for i in range(3) for j in range(3)]


def dot(cell):
    """The mini-map point of a cell (not under the view's frame)."""
    return MINI_MAP_DOT * cell[0] + 1, MINI_MAP_DOT * cell[1] + 1


def builder_cell(site):
    """The cell west of a site's top-left cell: a worker there builds on the site where he stands."""
    return site[0] - 1, site[1]


def legs(seen, start, goal):
    """A walk from the cell `start` to `goal` along rows and columns of
    cells the mini-map shows free (the ends may show a man), with fewest
    cells and turns (TURN_COST each): the cells where its legs end, the
    goal last; [] when he stands there, None when there is no such walk."""
    best, came, order = {(start, None): 0}, {}, 0
    queue, found = [(0, order, start, None)], None
    while queue:
        cost, _, cell, heading = heapq.heappop(queue)
        if cost > best[(cell, heading)]:
            continue  # reached more cheaply since
        if cell == goal:
            found = (cell, heading)
            break
        for step in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            on = (cell[0] + step[0], cell[1] + step[1])
            if on != goal and seen.get(on, "x") != "":
                continue
            c = cost + 1 + (TURN_COST if heading not in (None, step) else 0)
            if c < best.get((on, step), c + 1):
                order += 1
                best[(on, step)], came[(on, step)] = c, (cell, heading)
                heapq.heappush(queue, (c, order, on, step))
    if found is None:
        return None
    path = []  # (cell, the heading he steps into it with), from the start on
    while found[1] is not None:
        path.append(found)
        found = came[found]
    path.reverse()
    return [cell for i, (cell, heading) in enumerate(path) if i == len(path) - 1 or path[i + 1][1] != heading]


def twin_sites(seen, base, enemy_base, view):
    """The sites a player lays out for his twin starts, from the mini-map at
    the start: each a free block with a free builder cell west of it, every
    cell of the ring around both on the map and free of men and buildings
    (trees may stand there), outside the base's view and a cell around it,
    and TWIN_MARGIN cells nearer its own base than the other side's; a cell
    of way between any two sites. Nearest the base first: the twin starts
    keep away from the other side's as long as they can."""
    left, top = view[0] // CELL, view[1] // CELL
    right, bottom = (view[0] + VIEW[0] - 1) // CELL, (view[1] + VIEW[1] - 1) // CELL
    found = []
    for x in range(1, MAP - 2):
        for y in range(MAP - 2):
            cells = block((x, y)) + [builder_cell((x, y))]
            ring = [(x + i, y + j) for i in range(-2, 4) for j in range(-1, 4) if (x + i, y + j) not in cells]
            if any(seen.get(c, "x") for c in cells) or any(seen.get(c, "x") not in ("", "tree") for c in ring):
                continue
            if left - 1 <= x + 2 and x - 1 <= right + 1 and top - 1 <= y + 2 and y <= bottom + 1:
                continue
            if far(middle((x, y)), base) + TWIN_MARGIN < far(middle((x, y)), enemy_base):
                found.append((x, y))
    found.sort(key=lambda s: (far(middle(s), base), s))
    apart = []
    for site in found:
        if all(abs(site[0] - t[0]) >= 4 or abs(site[1] - t[1]) >= 4 for t in apart):
            apart.append(site)
    return apart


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


class Start:
    """A start message (27) on the stream as the link saw it: who sent it
    (0 the host, 1 the joiner), the building's kind and site, when the link
    took it in and when it passed it on (None while held)."""

    def __init__(self, sender, data, taken):
        self.sender = sender
        self.kind, col, row, _ = wire.parse_create_new_object(data)
        self.site = (col, row)
        self.taken, self.passed = taken, None


START_BYTES = len(wire.create_new_object(0, 0, 0, 0))
FINISHED_BYTES = len(wire.create_obj_complete(0, 0))


def stream_length(data, to_host):
    """The whole length of the stream message at the front of `data`, cut
    as its receiver cuts it (the host takes a name, ready, 27 and 29; the
    joiner the player list, welcome, begin, start, 27 and 29): 0 while more
    bytes are needed, -1 for a kind the receiver does not take."""
    kind = data[0]
    if kind == wire.CREATE_NEW_OBJECT:
        return START_BYTES
    if kind == wire.CREATE_OBJ_COMPLETE:
        return FINISHED_BYTES
    if to_host:
        if kind == wire.PLAYER_NAME:
            return 2 + data[1] if len(data) >= 2 else 0
        return 1 if kind == wire.READY else -1
    if kind == wire.PLAYER_LIST:  # two names, each ended by a 0 byte
        ends = [i for i in range(1, len(data)) if data[i] == 0][:2]
        return ends[1] + 1 if len(ends) == 2 else 0
    return 1 if kind in (wire.WELCOME, wire.BEGIN, wire.START) else -1


class StreamReader:
    """One direction of a stream connection, cut into messages: the start
    messages among them are noted; a kind its receiver does not take leaves
    the rest unread (`refused`)."""

    def __init__(self, to_host):
        self.to_host, self.buffer, self.refused = to_host, b"", None

    def take(self, data, now):
        """The start messages whose last byte came with `data`."""
        self.buffer += data
        starts = []
        while self.buffer and self.refused is None:
            n = stream_length(self.buffer, self.to_host)
            if n < 0:
                self.refused = self.buffer[0]
            elif n == 0 or n > len(self.buffer):
                break
            else:
                message, self.buffer = self.buffer[:n], self.buffer[n:]
                if message[0] == wire.CREATE_NEW_OBJECT:
                    starts.append(Start(1 if self.to_host else 0, message, now))
        return starts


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
        self.stream_held = {}   # a connection -> the (due, bytes, starts in them) it still has to pass on, in order
        self.readers = {}       # a connection -> the reader of what arrives on it
        self.starts = []        # every start message on the stream (Start), in the order taken in
        self.ended = []         # when each stream connection ended, once the game had begun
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
        self.readers[caller], self.readers[callee] = StreamReader(to_host=True), StreamReader(to_host=False)

    def pass_stream(self, s):
        try:
            data = s.recv(65536)
        except OSError:
            data = b""
        other, now = self.streams[s], time.monotonic()
        starts = self.readers[s].take(data, now)
        self.starts += starts
        if data and self.lossy:  # held as long as a datagram, its bytes kept in order
            queue = self.stream_held.setdefault(other, [])
            due = now + self.rng.uniform(*DELAY)
            queue.append((max([due] + [queue[-1][0]] if queue else [due]), data, starts))
            return
        if data and self.send_stream(other, data, starts):
            return
        self.close_stream(s)

    def send_stream(self, to, data, starts):
        try:
            to.sendall(data)
        except OSError:
            return False
        for start in starts:
            start.passed = time.monotonic()
        return True

    def close_stream(self, s):
        other = self.streams.get(s)
        if self.lossy and other is not None:
            self.ended.append(time.monotonic())
        for end in (s, other):
            if end is not None:
                self.streams.pop(end, None)
                self.stream_held.pop(end, None)
                end.close()

    def release_streams(self, now):
        for to, queue in list(self.stream_held.items()):
            while queue and queue[0][0] <= now:
                _, data, starts = queue.pop(0)
                if not self.send_stream(to, data, starts):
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

    def refused(self):
        """The first byte of a stream that could not be cut into messages, or None."""
        return next((r.refused for r in self.readers.values() if r.refused is not None), None)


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
        self.done = {"into house": 0, "attack": 0, "build": 0, "train worker": 0, "train soldier": 0, "chop": 0,
                     "mason": 0}
        self.twins = 0                    # twin starts tried
        self.twin_sites = []              # the sites laid out for twin starts, in the order of their use
        self.twinned = []                 # the sites of the twin starts' buildings
        self.missed = {}                  # twin site -> times the worker sent there did not get there
        self.mason = None                 # the twin site whose builder cell the mason walked to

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

    # twin starts
    def in_twin_area(self, cell):
        """Whether the cell lies on a twin site, its builder cell or the way around them."""
        return any(s[0] - 2 <= cell[0] <= s[0] + 3 and s[1] - 1 <= cell[1] <= s[1] + 3 for s in self.twin_sites)

    def next_twin_site(self, seen, after=None):
        """The twin site to build on next, other than `after`: the first not
        built on yet whose cells show free, else the first whose cells show
        free again (its building fell); sites whose worker twice did not get
        there are left. None when no site is free."""
        free = lambda s: all(seen.get(c) == "" for c in block(s)) and seen.get(builder_cell(s)) in ("", "own")
        fresh = [s for s in self.twin_sites if s not in self.twinned]
        return next((s for s in fresh + self.twin_sites if s != after and self.missed.get(s, 0) < 2 and free(s)),
                    None)

    def goes_to(self, cell, seconds):
        """Orders the selected worker to the cell through the mini-map, again
        every REORDER s while he is not there (a man who finds his next cell
        taken and no way around it stops): whether he shows there within
        `seconds`."""
        end, ordered = time.monotonic() + seconds, 0.0
        while self.mini_map().get(cell) != "own":
            if time.monotonic() > end:
                return False
            if time.monotonic() - ordered > REORDER:
                self.order_far(cell)
                ordered = time.monotonic()
            time.sleep(0.2)
        return True

    def walk(self, start, goal):
        """Walks the selected worker from the cell `start` to `goal` leg by
        leg, as a player clicks him along a way between the buildings and
        trees (the straight walk of men gets caught among them): whether he
        got there."""
        way = legs(self.mini_map(), start, goal)
        if way is None:
            return False
        for end in way:
            if not self.goes_to(end, LEG_TIME + CELL_TIME * steps(start, end)):
                return False
            start = end
        return True

    def send_mason(self, at, after=None):
        """The selected worker, standing on the cell `at`, becomes the mason
        and walks to the builder cell of the next twin site (not `after`);
        a site he cannot get to is missed."""
        seen = self.mini_map()
        self.mason = self.next_twin_site(seen, after)
        if self.mason and not self.walk(at, builder_cell(self.mason)):
            self.missed[self.mason] = self.missed.get(self.mason, 0) + 1
            self.mason = None
        return self.mason

    def men_near(self, seen, to):
        """The cells of this side's men on the mini-map that lie on its side
        of the map, at most MOST_WALK cells from the cell `to`, nearest first."""
        cells = [c for c, v in seen.items() if v == "own" and not self.in_building(c) and steps(c, to) <= MOST_WALK
                 and far(c, self.base) < far(c, self.enemy_base)]
        return sorted(cells, key=lambda c: (steps(c, to), c))

    def first_worker(self, cells):
        """Selects the first worker on the cells (of the first few tried,
        each looked at); his cell, or None."""
        for cell in cells[:WORKERS_TRIED]:
            if not self.in_view(cell):
                self.look_at(dot(cell))
            self.select(cell)
            if self.shows("hut"):
                return cell
        return None

    def recruit_mason(self):
        """A worker near the next twin site becomes the mason: one that
        stands there (the base keeps one), else one that F4 makes, pressed
        again while it makes none near."""
        self.go_home()
        seen = self.mini_map()
        site = self.next_twin_site(seen)
        worker = site and self.first_worker(self.men_near(seen, builder_cell(site)))
        for _ in range(F4_TRIES if site else 0):
            if worker:
                break
            with self.keys:
                self.st.key("F4")
            time.sleep(0.5)
            made = self.mini_map()
            worker = self.first_worker([c for c in self.men_near(made, builder_cell(site)) if seen.get(c) != "own"])
            seen = made
        self.mason = worker and self.send_mason(worker)
        self.done["mason"] += 1 if self.mason else 0

    def keep_mason(self):
        """The mason stands at his twin site; else a new one is sent there."""
        if not self.mason or self.mini_map().get(builder_cell(self.mason)) != "own":
            self.recruit_mason()

    def ready_twin(self, kind):
        """Gets ready for a twin start: the view on the mason's site, he
        selected where he stands and the building of `kind` over it. The
        site, or None when he or the site is not ready (he then goes on to
        the next site)."""
        self.keep_mason()
        site = self.mason
        if not site:
            return None
        self.look_at(dot(middle(site)))
        self.select(builder_cell(site))
        if not self.shows("hut"):  # no worker of this side stands there
            self.mason = None
            return None
        self.press(kind)
        if self.hover(site):
            return site
        self.cancel_placement()  # something stands on the site: on to the next
        self.send_mason(builder_cell(site), after=site)
        return None

    def placed_twin(self, site):
        """After the click: the building stands once the placement has
        ended; then the mason goes on to the next twin site."""
        time.sleep(0.2)
        if self.ghost(site):  # still placing: the site was no longer free
            self.cancel_placement()
            return
        self.twinned.append(site)
        self.select(builder_cell(site))
        if self.shows("hut"):
            self.send_mason(builder_cell(site), after=site)
        else:
            self.mason = None

    def twin(self, twins):
        """A twin start: both players ready, each his mason beside a twin
        site with the building of this twin start's kind over it, then both
        click at one moment; tried again while either is not ready."""
        n = self.twins
        self.twins += 1
        kind = TWIN_KINDS[n % len(TWIN_KINDS)]
        for attempt in range(TWIN_TRIES):
            site = self.ready_twin(kind)
            moment = twins.meet(self.me, (n, attempt), site is not None)
            if moment:
                time.sleep(max(0.0, moment - time.monotonic()))
                self.st.xdo("click", "--window", self.st.window, "1")
                twins.clicked(self.me, n, KIND_CODE[kind], site, time.monotonic())
                self.placed_twin(site)
                return
            if site:
                self.cancel_placement()
            if moment is None:  # no meeting: the other player has stopped, or did not come in time
                return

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
        men = [c for c, v in seen.items()
               if v == "own" and self.in_view(c) and not self.in_building(c) and not self.in_twin_area(c)]
        self.rng.shuffle(men)
        now = time.monotonic()
        self.builders = [b for b in self.builders if now - b[2] < BUILD_WAIT]
        # a builder on his way (between where he was and his site) is left alone
        on_way = lambda c, b, site: all(min(b[k], site[k] - 1) <= c[k] <= max(b[k], site[k] + 3) for k in (0, 1))
        men = [c for c in men if not any(on_way(c, b, site) for b, site, _ in self.builders)]
        into, spare = 0, home  # a worker at home is kept: the next mason
        for cell in men[:20]:
            self.select(cell)
            if self.shows("attack"):
                if wave:
                    self.attack(target)
                    self.done["attack"] += 1
                elif home:
                    self.order(self.rally)
            elif self.shows("hut"):
                if spare:
                    spare = False
                elif not home and not self.house:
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
        if twins.due(self.twins):
            self.twin(twins)
            self.go_home()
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
            strays = [c for c, v in seen.items() if v == "own" and not self.in_view(c) and not self.in_twin_area(c)]
            if strays:
                window = lambda c: sum(1 for d in strays if abs(d[0] - c[0]) <= 6 and abs(d[1] - c[1]) <= 5)
                most = max(strays, key=window)
                self.look_at(dot(most))
                self.command(self.mini_map(), wave, target, home=False)
        self.keep_mason()

    def play(self, until, stop, twins):
        number = 0
        self.console("pop not bound to house")
        try:
            self.go_home()
            self.twin_sites = twin_sites(self.mini_map(), self.base, self.enemy_base, self.view)
            while time.monotonic() < until and not stop.is_set():
                self.round(number, twins)
                number += 1
        finally:
            twins.leave()


class Twins:
    """Where the two players meet for a twin start: each says whether it is
    ready, and both click at one moment only when both are. A player who
    waits TWIN_WAIT for the other gives that meeting up (counted): the
    other, when he comes, finds it given up, and both go on to the next."""

    def __init__(self, started, seconds):
        self.started, self.gap = started, max(TWIN_GAP_LEAST, seconds / TWIN_PLANNED)
        self.change = threading.Condition()
        self.ready = {}                  # by meeting: each player's answer, None until he came
        self.given_up = set()            # meetings one player waited for in vain
        self.moment = {}                 # by meeting: when both click
        self.clicks = {}                 # by twin start: each player's (kind, site, when the click returned)
        self.gone = False                # a player has stopped playing
        self.timeouts = 0

    def due(self, n):
        """Whether the twin start `n` is due: they come a gap apart, the first half a gap into the play."""
        return time.monotonic() >= self.started + (n + 0.5) * self.gap

    def meet(self, me, key, ready):
        """The moment to click when both players are ready for the meeting
        `key`, False when either is not; None when there is no meeting (the
        other player has stopped, or one waited in vain)."""
        with self.change:
            if self.gone or key in self.given_up:
                return None
            answers = self.ready.setdefault(key, [None, None])
            answers[me] = ready
            if answers[1 - me] is None:
                end = time.monotonic() + TWIN_WAIT
                while answers[1 - me] is None and not self.gone and time.monotonic() < end:
                    self.change.wait(end - time.monotonic())
                if answers[1 - me] is None:
                    if not self.gone:
                        self.timeouts += 1
                        print("lossy-soak: twin start %d: a player waited %.0f s for the other in vain"
                              % (key[0], TWIN_WAIT), flush=True)
                    self.given_up.add(key)
                    return None
            else:
                self.moment[key] = time.monotonic() + CLICK_LEAD
                self.change.notify_all()
            return self.moment[key] if all(answers) else False

    def clicked(self, me, n, kind, site, when):
        with self.change:
            self.clicks.setdefault(n, [None, None])[me] = (kind, site, when)

    def leave(self):
        with self.change:
            self.gone = True
            self.change.notify_all()  # the other waits no more


# Both programs' building lists, read through gdb while the program runs:
# the line "LISTS", then one line a building, "LIST KIND OWNER COL ROW EXISTS
# FINISHED", list by list in list order, then "END" and each list's kind and
# length, which prove that the read is whole.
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
lengths = []
for name, kind, building in (("Huts", 4, 2), ("LumberHouses", 2, 1), ("TrainHouses", 9, 1)):
    items = form[name].dereference()["items_"]["_M_impl"]
    at, end = items["_M_start"], items["_M_finish"]
    lengths.append("%d %d" % (kind, int(end - at)))
    while at != end:
        b = at.dereference().dereference()
        print("LIST %d %d %d %d %d %d" % (kind, int(b["Owner"]), int(b["Tile"]["x"]), int(b["Tile"]["y"]),
                                      int(b["Exists"]), int(b["State"]) != building))
        at += 1
print("END " + " ".join(lengths))
"""
GDB_FAILED = ("Python Exception", "Error occurred in Python", "Traceback")


def parse_lists(out, err):
    """The buildings of gdb's read of the lists, (kind, owner, col, row,
    exists, finished) each, and None; or None and why the read is not
    whole: python failed, the header or the trailer is missing, a line is
    no building, a list's length differs from the trailer's, or a list is
    shorter than it can be (LEAST_IN_LIST)."""
    failed = [line for line in err.splitlines() if any(f in line for f in GDB_FAILED)]
    if failed:
        return None, "gdb's python failed: %s" % failed[0]
    lines = out.splitlines()
    if lines.count("LISTS") != 1:
        return None, "no header line"
    ends = [line for line in lines if line.startswith("END ")]
    if len(ends) != 1 or lines.index(ends[0]) < lines.index("LISTS"):
        return None, "no trailer line"
    buildings = []
    for line in lines[lines.index("LISTS") + 1:lines.index(ends[0])]:
        fields = line.split()
        if len(fields) != 7 or fields[0] != "LIST" or not all(re.fullmatch(r"-?\d+", f) for f in fields[1:]):
            return None, "a line between header and trailer is no building: %r" % line
        buildings.append(tuple(int(f) for f in fields[1:]))
    trailer = ends[0].split()[1:]
    if not all(re.fullmatch(r"\d+", f) for f in trailer):
        return None, "the trailer is no list of lengths: %s" % ends[0]
    trailer = [int(f) for f in trailer]
    lengths = dict(zip(trailer[0::2], trailer[1::2]))
    if sorted(lengths) != sorted(LEAST_IN_LIST) or len(trailer) != 2 * len(LEAST_IN_LIST):
        return None, "the trailer names other lists: %s" % ends[0]
    for kind, length in lengths.items():
        read = sum(1 for b in buildings if b[0] == kind)
        if read != length:
            return None, "%d of the %d buildings of kind %d were read" % (read, length, kind)
        if length < LEAST_IN_LIST[kind]:
            return None, "the list of kind %d holds %d buildings, fewer than %d" % (kind, length, LEAST_IN_LIST[kind])
    return buildings, None


def building_lists(station):
    """The station's building lists, or None (and why, printed) when gdb's read is not whole."""
    script = os.path.join(station.folder, "lists.py")
    with open(script, "w") as f:
        f.write(GDB_LISTS)
    try:
        r = subprocess.run(["gdb", "-p", str(station.game.pid), "-batch", "-nx", "-x", script],
                           capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired:
        print("lossy-soak: gdb did not read the lists within 60 s")
        return None
    buildings, why = parse_lists(r.stdout, r.stderr)
    if why:
        said = (r.stderr.strip().splitlines() or ["nothing on stderr"])[-1]
        print("lossy-soak: the lists read by gdb are not whole: %s (gdb exit %d: %s)" % (why, r.returncode, said))
    return buildings


def press_f4(players, rng, until, stop):
    while time.monotonic() < until and not stop.is_set():
        stop.wait(F4_EVERY * rng.uniform(0.5, 1.5))
        with players[0].keys, players[1].keys:
            soak.press_both(players[0].st, players[1].st, rng)


def sides(player, seen):
    """The mini-map by player number: 'p0', 'p1', 't' or ''."""
    own, other = "p%d" % player.me, "p%d" % (1 - player.me)
    return {c: {"own": own, "other": other, "tree": "t"}.get(v, "") for c, v in seen.items()}


def whole_map(seen):
    """Whether a mini-map read is whole: every cell read, and men or
    buildings of both sides and trees shown."""
    return len(seen) == MAP * MAP and {"own", "other", "tree"} <= set(seen.values())


def compare(players):
    """The cells whose owner differs between both mini-maps, captured at
    once; None when either read is not whole."""
    shots = [None, None]

    def take(i):
        shots[i] = players[i].mini_map()

    threads = [threading.Thread(target=take, args=(i,)) for i in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if not all(whole_map(shot) for shot in shots):
        return None
    a, b = sides(players[0], shots[0]), sides(players[1], shots[1])
    return [c for c in sorted(a) if a[c] != b[c]]


def lists_differ(lists):
    """The places where both building lists differ; None when either was not read whole."""
    if None in lists:
        return None
    return [i for i in range(max(len(lists[0]), len(lists[1])))
            if i >= len(lists[0]) or i >= len(lists[1]) or lists[0][i] != lists[1][i]]


def twin_messages(clicks, starts):
    """For each twin start both players clicked, by its number: the start
    messages the link saw for it, the host's and the joiner's (None where
    it saw none): the first of the clicker's kind and site that the link
    took in within START_SLACK of his click's return (a later start on the
    same site is another's)."""
    unused, found = list(starts), {}
    for n in sorted(clicks):
        if None in clicks[n]:
            continue
        pair = []
        for sender, (kind, site, when) in enumerate(clicks[n]):
            m = next((m for m in unused if (m.sender, m.kind, m.site) == (sender, kind, site)
                      and abs(m.taken - when) <= START_SLACK), None)
            if m:
                unused.remove(m)
            pair.append(m)
        found[n] = pair
    return found


def crossed(host, joiner):
    """Whether two start messages crossed: each was taken in by the link
    before it passed the other on."""
    return (host.passed is not None and joiner.passed is not None and
            host.taken < joiner.passed and joiner.taken < host.passed)


def twin_figures(pairs, started, played):
    """The twin starts both of whose messages the link saw, those that
    crossed, the crossed ones in each of PARTS parts of the `played`
    seconds from `started`, and the gaps in ms between both messages of
    each started twin start, as the link took them in, in order."""
    both = [(h, j) for h, j in pairs.values() if h and j]
    cross = [(h, j) for h, j in both if crossed(h, j)]
    parts = [0] * PARTS
    for h, j in cross:
        at = min(h.taken, j.taken) - started
        parts[min(PARTS - 1, max(0, int(at * PARTS / played)))] += 1
    return both, cross, parts, sorted(abs(h.taken - j.taken) * 1000 for h, j in both)


def twin_failures(cross, parts, put_in_order):
    """Why the twin starts did not show what they claim: fewer than
    MIN_CROSSED crossed, a part of the play without one, or fewer
    reorderings in the joiner's log than that."""
    failures = []
    if len(cross) < MIN_CROSSED:
        failures.append("%d twin starts crossed at the link, fewer than %d" % (len(cross), MIN_CROSSED))
    if 0 in parts:
        failures.append("a third of the play held no twin start that crossed (%s)" % "/".join(map(str, parts)))
    if put_in_order < MIN_CROSSED:
        failures.append("the joiner put buildings in the host's order %d times, fewer than %d"
                        % (put_in_order, MIN_CROSSED))
    return failures


def read_log(station):
    """The lines of the station's log.txt; [] when it wrote none."""
    path = os.path.join(station.folder, "log.txt")
    return [line for line in log_lines(path) if line] if os.path.exists(path) else []


def log_failures(name, lines):
    """Why a station's log cannot be read whole: it is empty, or it left lines out."""
    if not lines:
        return ["the %s wrote no log" % name]
    return ["the %s's log left lines out: %s" % (name, line) for line in lines if LEFT_OUT.search(line)]


def cells_failures(name, lines):
    """Why a station's last cells line ("N Receive = M") does not show that
    it holds every man the other station listed: there is none, it names
    no man (M = 0), or it found fewer (N < M)."""
    if not lines:
        return ["the %s logged no cells line" % name]
    found, listed = lines[-1]
    if listed == 0:
        return ["the %s's last cells line names no man of the other side" % name]
    if found != listed:
        return ["the %s found %d of the %d men the other station listed" % (name, found, listed)]
    return []


def exit_failures(name, end):
    """Why a station did not end well: Esc did not stop it, or its exit code is not 0."""
    code, stopped = end
    if not stopped:
        return ["the %s did not stop on Esc (killed, exit %s)" % (name, code)]
    return ["the %s exited %s" % (name, code)] if code != 0 else []


def play_guarded(play, errors, stop):
    """Runs a player's play; an error stops the play and is kept."""
    def run(*args):
        try:
            play(*args)
        except Exception as e:  # noqa: BLE001  (any error of a player ends the run as failed)
            errors.append("%s: %s" % (type(e).__name__, e))
            stop.set()
    return run


def main():
    if len(sys.argv) < 4:
        fail("usage: lossy_soak.py PROGRAM RUNDIR LOSS_PERCENT [MINUTES [SEED]]")
    signal.signal(signal.SIGTERM, lambda *_: fail("stopped"))  # what it started ends first
    program, rundir = os.path.abspath(sys.argv[1]), sys.argv[2]
    loss = float(sys.argv[3])
    minutes = float(sys.argv[4]) if len(sys.argv) > 4 else 10.0
    seed = int(sys.argv[5]) if len(sys.argv) > 5 else 28
    rng = random.Random(seed)
    sheets = Sheets(rundir)
    a, b = Netns(), Netns()
    stations, link, errors = [], None, []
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
        twins = Twins(started, 60 * minutes)
        threads = [threading.Thread(target=play_guarded(p.play, errors, stop), args=(until, stop, twins))
                   for p in players]
        threads.append(threading.Thread(target=press_f4, args=(players, rng, until, stop)))
        for t in threads:
            t.start()
        try:
            for t in threads:
                t.join()
        finally:
            stop.set()
        played = time.monotonic() - started
        for _ in range(FINAL_F4):  # a worker of each side on both stations: the cells lines name men
            soak.press_both(host, joiner, rng)
            time.sleep(1.0)
        time.sleep(SETTLE)
        differ, tries = None, 0
        for tries in range(1, AGREE_WITHIN + 1):
            found = compare(players)
            if found is not None and (differ is None or len(found) < len(differ)):
                differ = found
            if differ == []:
                break
            time.sleep(1.0)
        for reads in range(1, LIST_READS + 1):  # a building may finish between both reads
            lists = [building_lists(host), building_lists(joiner)]
            places = lists_differ(lists)
            if not places:
                break
            time.sleep(LIST_GAP)
        ending = time.monotonic()
        ends = {"joiner": joiner.end()}  # the joiner quits first: the host then loses it
        ends["host"] = host.end()
    finally:
        for station in stations:
            station.kill()
        if link:
            link.stop()
        a.end()
        b.end()
    logs = [read_log(host), read_log(joiner)]
    for station in stations:
        shutil.rmtree(station.folder, ignore_errors=True)
    host_log = logs[0][:logs[0].index(soak.LOST)] if soak.LOST in logs[0] else logs[0]  # the joiner has quit
    cells = [soak.cells_lines(host_log), soak.cells_lines(logs[1])]
    f = link.figures()
    taken = [counted(log, TAKEN_OFF) for log in logs]
    made = [counted(log, MADE) for log in logs]
    done = lambda key: "%d/%d" % (players[0].done[key], players[1].done[key])
    both, cross, parts, gaps = twin_figures(twin_messages(twins.clicks, link.starts), started, played)
    put_in_order = counted(logs[1], PUT_IN_ORDER)
    last = lambda lines: "%d/%d" % lines[-1] if lines else "none"
    print("lossy-soak loss %.1f%% minutes %.1f seed %d | %s | %s | men into train houses (31) %d, dropped %d | "
          "buildings felled %d (fatal 26s %d, dropped %d, every copy dropped for %d) | healed: men taken off host %d "
          "joiner %d, made from cells host %d joiner %d | twin sites host %d joiner %d, twin starts clicked %d, "
          "started on both %d, crossed %d (by thirds %s), start messages apart at the link: median %.0f ms, most "
          "%.0f ms, meetings given up %d | buildings put in the host's order %d, taken back %d, messages about "
          "buildings that waited: applied %d, told %d | building lists differing %s (of %s, read %d times) | orders "
          "host/joiner: into house %s, chop %s, build %s, train worker %s, train soldier %s, attack %s, new mason %s | cells "
          "differing %s (best of %d) | last cells found/listed host %s joiner %s | exit host %s joiner %s"
          % (loss, played / 60, seed, link.to_joiner.figures(), link.to_host.figures(), f["left"], f["left_dropped"],
             f["fatal"], f["fatal_26s"], f["fatal_dropped"], f["fatal_lost_whole"], taken[0], taken[1], made[0],
             made[1], len(players[0].twin_sites), len(players[1].twin_sites),
             sum(1 for c in twins.clicks.values() if None not in c), len(both), len(cross),
             "/".join(map(str, parts)), gaps[len(gaps) // 2] if gaps else 0.0, gaps[-1] if gaps else 0.0,
             twins.timeouts, put_in_order, counted(logs[1], TAKEN_BACK),
             counted(logs[0], WAITED_IN) + counted(logs[1], WAITED_IN),
             counted(logs[0], WAITED_OUT) + counted(logs[1], WAITED_OUT),
             "unread" if places is None else len(places), "/".join(str(len(l or [])) for l in lists), reads,
             done("into house"), done("chop"), done("build"), done("train worker"), done("train soldier"),
             done("attack"), done("mason"), "unread" if differ is None else len(differ), tries, last(cells[0]), last(cells[1]),
             ends["host"][0], ends["joiner"][0]))
    if loss > 0 and (f["left_dropped"] == 0 or f["fatal_dropped"] == 0):
        print("lossy-soak: WARNING: no %s was dropped: this run did not try that mend"
              % ("message 31" if f["left_dropped"] == 0 else "fatal blow on a building"))
    failures = ["a player stopped on an error: %s" % e for e in errors]
    failures += ["the play produced no %s" % what for what, n in (("entry into a train house", f["left"]),
                                                                  ("felled building", f["fatal"])) if n == 0]
    if link.refused() is not None:
        failures.append("the link could not cut the stream into messages (a byte %d)" % link.refused())
    failures += ["a stream connection ended %.0f s before the end of the game" % (ending - t)
                 for t in link.ended if t < ending]
    if counted(logs[1], soak.LOST):
        failures.append("the joiner lost its connection before it quit")
    failures += exit_failures("host", ends["host"]) + exit_failures("joiner", ends["joiner"])
    failures += log_failures("host", logs[0]) + log_failures("joiner", logs[1])
    failures += twin_failures(cross, parts, put_in_order)
    if differ is None:
        failures.append("the mini-maps could not be read whole")
    elif differ:
        failures.append("the mini-maps differ at %d cells: %s" % (len(differ), differ[:10]))
    if places is None:
        failures.append("the building lists could not be read whole")
    elif places:
        failures.append("the building lists differ at %d places, first: host %s joiner %s" % (
            len(places), lists[0][places[0]] if places[0] < len(lists[0]) else None,
            lists[1][places[0]] if places[0] < len(lists[1]) else None))
        for i in places[:20]:
            print("lossy-soak: place %d: host %s joiner %s" % (
                i, lists[0][i] if i < len(lists[0]) else None, lists[1][i] if i < len(lists[1]) else None))
    for name, lines, log in (("host", cells[0], logs[0]), ("joiner", cells[1], logs[1])):
        wrong = cells_failures(name, lines)
        if wrong and lines:
            print("lossy-soak: the %s's log ends:\n  %s" % (name, "\n  ".join(log[-25:])))
        failures += wrong
    for text in failures:
        print("lossy-soak: FAILED: " + text)
    if failures:
        sys.exit(1)


def self_check():
    """The checks on crafted reads: each fails on what is empty or not whole."""
    whole = "LISTS\nLIST 4 0 3 3 1 1\nLIST 4 1 26 26 1 1\nLIST 2 0 9 3 1 1\nLIST 2 1 20 26 1 1\nLIST 9 0 5 5 1 0\nEND 4 2 2 2 9 1"
    assert parse_lists(whole, "warning: no debugging symbols")[0] is not None
    for out, err in [("", ""), ("LISTS", ""), (whole, "Python Exception <class 'gdb.error'>: No frame"),
                     (whole.replace("LIST 4 1 26 26 1 1\n", ""), ""), ("LISTS\nEND 4 0 2 0 9 0", ""),
                     (whole.replace(" 9 1", ""), ""), (whole.replace("5 5", "5 x"), "")]:
        assert parse_lists(out, err)[0] is None, (out, err)
    assert lists_differ([None, []]) is None and lists_differ([[(1,)], []]) == [0]
    for lines in ([], [(4, 4), (0, 0)], [(2, 3)]):
        assert cells_failures("host", lines), lines
    assert not cells_failures("host", [(0, 0), (3, 3)])
    assert log_failures("host", []) and log_failures("host", ["1 Receive = 1", "2 more lines were left out: x"])
    assert exit_failures("host", (0, False)) and exit_failures("host", (1, True)) and not exit_failures("host", (0, True))
    assert not whole_map({}) and not whole_map({(c, r): "" for c in range(MAP) for r in range(MAP)})
    assert twin_failures([], [0] * PARTS, 0) and twin_failures([None] * 5, [3, 0, 2], 5)
    assert twin_failures([None] * 5, [2, 2, 1], 4) and not twin_failures([None] * 5, [2, 2, 1], 5)
    reader = StreamReader(to_host=False)  # cut anywhere, as the link reads it
    data = wire.player_list([b"a", b"b"]) + bytes([wire.START, wire.BEGIN]) + wire.create_new_object(4, 12, 13, 0)
    starts = [m for i in range(len(data)) for m in reader.take(data[i:i + 1], float(i))]
    assert [(m.sender, m.kind, m.site, m.taken) for m in starts] == [(0, 4, (12, 13), len(data) - 1.0)]
    reader = StreamReader(to_host=True)
    assert reader.take(bytes([wire.START]), 0.0) == [] and reader.refused == wire.START
    host, joiner = Start(0, wire.create_new_object(4, 5, 13, 0), 1.00), Start(1, wire.create_new_object(4, 24, 14, 1), 1.02)
    host.passed, joiner.passed = 1.03, 1.05
    assert crossed(host, joiner)
    joiner.taken = 1.04  # taken in after the host's was passed on: the joiner knew of it
    assert not crossed(host, joiner)
    pairs = twin_messages({0: [(4, (5, 13), 1.0), (4, (24, 14), 1.0)], 1: [(2, (1, 1), 2.0), None]}, [joiner, host])
    assert pairs == {0: [host, joiner]}
    assert twin_messages({0: [(4, (5, 13), 90.0), (4, (24, 14), 90.0)]}, [joiner, host]) == {0: [None, None]}
    print("lossy-soak: the checks fail on empty and partial reads")


if __name__ == "__main__":
    if sys.argv[1:] == ["--self-check"]:
        self_check()
    else:
        main()
