#!/usr/bin/env python3
"""The real program against a hostile LAN, over loopback addresses only.

The program (release build for the figures) runs under an Xvfb of its own,
on 127.0.0.1, driven like a player with xdotool: as a host, then as a
seeker on its games list, then as a joiner.

As a host in its lobby:
- soak: for SECONDS (default 60) a stranger on 127.0.0.3 sends announcements
  and player lists with long texts, junk datagrams of every kind and storms
  of connections that close at once, stay silent or send junk; an honest
  joiner on 127.0.0.2 joins, leaves and joins again; a meter on 127.0.0.4
  connects every 25 ms and times the welcome, which the lobby sends from its
  loop's next turn: the longest wait is the longest stall of the loop;
- storm: 250 silent connections a second from 240 addresses of 127.0.1.x
  while the honest joiner tries to take its place five times, then how long
  after the storm a fresh connection is welcomed again;
- probe flood: 40 addresses of 127.0.2.x probe 100 times a second each while
  20 honest seekers of 127.0.3.x probe once each;
- probe room: 240 addresses of the program's /24 (127.0.0.15-254) and 60
  beyond it (127.0.1.x) probe 10 times a second each while seekers of the
  /24 (127.0.0.5-14) probe 20 times in all, each waiting 2 s for its answer;
- lobby volume: a stranger on 127.0.0.5 sends 20,000, 50,000 and 100,000
  one-byte datagrams a second (--quick: 100,000) to the lobby's port; at
  each rate the loop is timed for 3 s, what the program took in (what was
  sent less what the system dropped) and its share of a core measured, and
  20 seekers of the /24 (127.0.0.100-119) probe once each;
- log storm: rounds of connections from 127.0.6.x, each sending one kind
  byte of its own once welcomed, and stray datagrams of the in-game kinds,
  while the honest joiner joins and leaves; log.txt must then hold a line
  for each of the run's honest seats and leaves, and its last line the true
  reasons for the lines it left out.

As a host of its own (repeat room): the log storm for 80 s (--quick: 5 s)
fills other stations' part of its log, then a stranger takes the joiner's
place and leaves again for 240 s (5 s), which fills the room of the lines
it repeats; then the honest joiner takes its place, the player starts the
game, and the joiner breaks the connection once it has begun: log.txt must
say that the connection was lost, and its last line give true reasons.

As a seeker on its games list:
- typed row: 600 addresses (360 beyond the /24) announce games every 200 ms
  and fill the list; then a host on 127.0.5.1 opens its game, the player
  types its address and clicks "OK": its game is selected and shown, and
  joining it seats the player, who leaves again;
- changing announcements: 24 addresses of the /24 announce games whose texts
  change with every datagram, 1000 a second in all, while a meter pings the
  window as a window manager does (_NET_WM_PING), which the program answers
  once each turn of its loop: the longest wait is the longest turn; Esc,
  2 s into the flood, must end the program.
As a seeker of its own (seeker volume): the stranger sends one-byte
datagrams to the seeker's port at the rates of the lobby volume; at each
the loop is timed as there, and the player searches 20 times for the one
game of the LAN, which the script hosts on 127.0.0.8; Esc in the last
flood must end the program.

As a joiner of a game hosted by this script on 127.0.0.2:
- announcers: strangers on 127.0.0.3 and 127.0.0.4 announce games every
  50 ms while the player types the host's address and joins;
- a probe to the joiner in its lobby, which must stay silent: its game's
  frames, sent from the same port after the answer would have been due,
  show that no answer came before them;
- tiny flood: once the game has begun, a stranger on 127.0.0.5 sends 100,000
  one-byte datagrams a second to the game port while the host sends its
  frames and one counted message a frame (a blow that names nothing, which
  the log counts);
- peer flood: the host floods maximal messages 30 and 24 whose entries name
  nothing to make or move: the frame loop, the memory and the log stay bounded;
- crafted cells: the host sends its cells without its men and its full
  positions in turn, one a frame, for 6 s, then leaves one man out of both
  for 1.5 s and names him again: only he is taken off the joiner's map (its
  log says so), and he comes back.

Prints one line of figures per attack, each against its goal, and exits
nonzero when one falls short. --quick runs the shorter variant `make test`
uses (SECONDS then defaults to 15).

usage: hostile_lan.py PROGRAM RUNDIR [SECONDS] [--quick]
"""
import os
import random
import re
import select
import signal
import socket
import subprocess
import sys
import threading
import time
from collections import deque

sys.dont_write_bytecode = True  # nothing written into the source tree
TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path.insert(0, os.path.join(TESTS, "desktop"))
sys.path.insert(0, os.path.join(TESTS, "peer"))
from xvfb import STATE_SECONDS, GameWindow, counted, log_lines, near, ping_waits  # noqa: E402
import talvo_wire as wire  # noqa: E402

PROGRAM_IP = "127.0.0.1"
# Toward the host: the honest joiner, the stranger and the meter.
JOINER, STRANGER, METER = "127.0.0.2", "127.0.0.3", "127.0.0.4"
# Toward the joiner: the game it joins, the two announcers, the flooder and a prober.
GAME_HOST, ANNOUNCERS, FLOODER, PROBER = "127.0.0.2", ("127.0.0.3", "127.0.0.4"), "127.0.0.5", "127.0.0.6"
HOST_NAME = b"Player"    # the program's default name
# The address dialog's olive panel, at a point of its bare panel, and its "OK".
DIALOG_PANEL, OLIVE = ((640 - 231) // 2 + 150, (480 - 63) // 2 + 50), (128, 128, 0)
DIALOG_OK = ((640 - 231) // 2 + 192 + 15, (480 - 63) // 2 + 36 + 12)
# The games list, its address column, and the navy of its selected row.
GAMES_LIST, ADDRESS_WIDTH, NAVY = (216, 48, 370, 361), 100, (0, 0, 128)

# The goals.
MAX_STALL_MS, MAX_GROWTH_MB = 250, 20
MAX_FLOOD_GAP_MS = 150  # the longest frame gap a flood of 24s may cause
STORM_RATE, STORM_ADDRESSES, STORM_TRIES, STORM_SEATED = 250, 240, 5, 4
MAX_RESUME_S = 1.0
PROBERS, PROBE_RATE, SEEKERS, SEEKERS_ANSWERED = 40, 100, 20, 19
SEEKER_WAIT_S = 3.5
# Room for seekers: probers from 240 addresses of the /24 and 60 beyond, 10
# probes a second each; seekers of the /24 answered within 2 s, 19 in 20.
ROOM_NEAR, ROOM_BEYOND, ROOM_RATE = 240, 60, 10
ROOM_SEEKERS, ROOM_ROUNDS, ROOM_WAIT_S, ROOM_OF = 10, 2, 2.0, (19, 20)
# The log storm: (seconds, honest joins) in the full and the quick run.
LOG_STORM, LOG_STORM_QUICK = (10.0, 5), (5.0, 2)
JOINER_SEATED, JOINER_LEFT = "A joiner took its place in the lobby", "The joiner left the lobby"
# The reasons the log's last line may give, each with what it counts and the
# size of log.txt below which it cannot be true: 1 MB of lines, 960 KB of
# lines with other stations' lines (less one long line), 16 KB of the lines
# a stranger can repeat; the storm's texts at any size.
UNFOLLOWED = "they caused too many different texts at once to count each"
NETWORK_PART = "the lines other stations caused had filled their part of the log"
REPEATABLE_ROOM = "the lines of the game's events that a stranger can repeat had filled their room"
LEFT_OUT_NEAR = {"the log was full": ("lines", 1024 * 1024 - 4096),
                 "the log had room left only for the program's own lines": ("lines", 960 * 1024 - 4096),
                 NETWORK_PART: ("lines", 960 * 1024 - 4096),
                 REPEATABLE_ROOM: ("lines", 16 * 1024 - 256),
                 UNFOLLOWED: ("events of other stations", 0)}
ANNOUNCE_EVERY_S = 0.05
# A full games list: 600 announcers (360 beyond the /24) every 200 ms; the
# typed host's game selected and shown within 5 s of OK.
FILLERS_NEAR, FILLERS_BEYOND, FILL_EVERY_S, FILL_S = 240, 360, 0.2, 3.0
TYPED_HOST, MAX_TYPED_S = "127.0.5.1", 5.0
LIST_FULL = "Ignored game announcements: the games list has no room for them"
# Announcements whose texts change with every datagram: 24 addresses, 1000
# a second; the loop's longest turn, and Esc 2 s into them ends the program.
CHANGERS, CHANGES_PER_S, ESC_AFTER_S = 24, 1000, 2.0
MAX_TURN_MS, MAX_QUIT_S = 50, 1.0
ANSWER_DELAY_S = 1.0     # a probe's answer waits this long
TINY_RATE, MIN_HANDLED = 100000, 0.95
# Crafted cells: the game's host sends its cells without its men and its
# full positions in turn, one a frame, for CRAFTED_S; then it leaves one man
# out of both for LEFT_OUT_S, then names him again. Only that man is taken
# off the joiner's map, and he comes back.
CRAFTED_S, LEFT_OUT_S = 6.0, 1.5
TAKEN_OFF = "Took a man of the other side off the map: its cells have not listed him for a second"
PUT_BACK = "Put a man of the other side back on the map: its cells list him again"
MAX_LOG_BYTES = 1024 * 1024  # the lines' bound, without the closing line
# Volume: one stranger's one-byte datagrams to the lobby's port and to the
# seeker's, at each of these rates a second; at each, honest seekers of the
# /24 probe the lobby, or the player searches for the one game of the LAN,
# VOLUME_TRIES times, each found VOLUME_OF times in all; the loop's longest
# turn stays under MAX_TURN_MS and Esc, in the last flood, ends the program
# within MAX_QUIT_S.
VOLUME_RATES, VOLUME_RATES_QUICK = (20000, 50000, 100000), (100000,)
VOLUME_TRIES, VOLUME_OF, SEARCH_WAIT_S, VOLUME_METER_S = 20, (19, 20), 3.0, 3.0
VOLUME_SEEKERS = ["127.0.0.%d" % (100 + k) for k in range(VOLUME_TRIES)]
SEARCHED_HOST = "127.0.0.8"  # the game the player searches for
# The repeat room, on a host of its own: the kind storm for the first
# seconds (80: other stations' part of the log fills), then a stranger
# joins and leaves for the second (240: the room of the lines it repeats
# fills); then a game begins and its connection breaks: the log must say so.
REPEAT, REPEAT_QUICK = (80.0, 240.0), (5.0, 5.0)
CONNECTION_LOST = "The connection to the other station is lost"

CREATE_OBJECT_ENTRIES = (65507 - 1) // 4  # maximal datagrams
ARRAY_POS_ENTRIES = (65507 - 1) // 8


class Figures:
    """One line of figures per attack, and what fell short of its goal."""

    def __init__(self):
        self.short = []

    def line(self, attack, text, ok, goal):
        print("hostile-lan %s: %s -- goal %s: %s" % (attack, text, goal, "met" if ok else "SHORT"), flush=True)
        if not ok:
            self.short.append(attack)


def fail(text):
    print("hostile-lan: FAILED: " + text, flush=True)
    sys.exit(1)


class Program(GameWindow):
    """The program's window under an Xvfb of its own, driven like a player."""
    fail = staticmethod(fail)  # a timed-out wait fails the run so

    def __init__(self, program, rundir):
        log = os.path.join(rundir, "log.txt")
        if os.path.exists(log):
            os.remove(log)
        self.log = log
        self.rundir = rundir
        super().__init__(program, rundir, TALVO_LOCAL_IP=PROGRAM_IP)
        if not self.window:
            self.close()
            fail("no window appeared")
        self.until(lambda: self.menu_shown(rundir, "main"), "the main menu")  # loaded, slid in

    def go(self, steps):
        """Presses each (button, the menu screen it leads to) once the one before has slid in."""
        for i, menu in steps:
            self.press(i)
            self.until(lambda: self.menu_shown(self.rundir, menu), "the %s screen" % menu)

    def open_game(self):
        """Multiplayer, LAN games, host set-up, open the game: the lobby, which
        listens once it has slid in."""
        self.go(((1, "multiplayer"), (1, "lan"), (0, "host setup"), (0, "lobby")))
        self.until(welcomed, "the lobby's welcome")

    def games_list(self):
        self.go(((1, "multiplayer"), (1, "lan")))  # the list and its sweep

    def games_listed(self):
        """How many games the list shows: below its header, rows of the
        header's height, each with its address."""
        left, top, _, height = GAMES_LIST
        column = self.region(left + 2, top + 1, ADDRESS_WIDTH - 4, height - 2)
        if not column:
            return 0
        width = ADDRESS_WIDTH - 4
        lines = [column[y * width:(y + 1) * width] for y in range(height - 2)]
        header = lines[0][0]
        row = next((y for y, line in enumerate(lines) if not near(line[0], header)), 0) + 1
        inked = [any(not near(p, (0, 0, 0)) for p in line) for line in lines]
        count = 0
        while row > 1 and (count + 2) * row <= height - 2 and any(inked[(count + 1) * row - 1:(count + 2) * row - 1]):
            count += 1
        return count

    def type_address(self, address, click_ok=False):
        """Types the address in the address dialog and confirms it with Enter
        (or a click on "OK"); the time it was confirmed."""
        self.press(2)
        self.until(lambda: self.shows(*DIALOG_PANEL, OLIVE), "the address dialog")
        for _ in range(len("255.255.255.255")):
            self.key("BackSpace")
        self.xdo("type", "--window", self.window, "--delay", "30", address)
        if click_ok:
            self.xdo("mousemove", "--window", self.window, *map(str, DIALOG_OK))
            confirmed = time.time()
            self.xdo("click", "--window", self.window, "1")
        else:
            confirmed = time.time()
            self.key("Return")
        return confirmed

    def game_selected(self):
        """Whether a row of the games list is selected: only the answer to the typed address is."""
        data = self.capture(*GAMES_LIST)
        return any(near(data[i:i + 3], NAVY) for i in range(0, len(data), 3))

    def rss_kb(self):
        try:
            with open("/proc/%d/status" % self.game.pid) as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        return int(line.split()[1])
        except OSError:
            pass
        return 0


def connect(source, timeout=2.0):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.settimeout(timeout)
    s.bind((source, 0))
    s.connect((PROGRAM_IP, wire.GAME_PORT))
    return s


def receive(s, count, timeout):
    data, end = b"", time.time() + timeout
    while len(data) < count and time.time() < end:
        s.settimeout(max(0.01, end - time.time()))
        try:
            chunk = s.recv(count - len(data))
        except (socket.timeout, OSError):
            break
        if not chunk:
            break
        data += chunk
    return data


def welcomed(source=METER, timeout=0.5):
    """Whether a fresh connection to the lobby is welcomed."""
    try:
        s = connect(source, timeout)
    except OSError:
        return False
    try:
        return receive(s, 1, timeout) == bytes([wire.WELCOME])
    finally:
        s.close()


def leave(s, timeout=3.0):
    """Ends a connection to the lobby once the host has closed its side too:
    by then it noticed the leave and freed the place."""
    try:
        s.shutdown(socket.SHUT_WR)
        end = time.time() + timeout
        while time.time() < end:
            s.settimeout(max(0.01, end - time.time()))
            if not s.recv(4096):
                break
    except OSError:
        pass
    s.close()


def closed_by_host(s):
    """Whether the host has closed its side of a connection (what it sent before is read and dropped)."""
    s.setblocking(False)
    try:
        while s.recv(4096, socket.MSG_DONTWAIT):
            pass
        return True
    except BlockingIOError:
        return False
    except OSError:
        return True


def udp(address, port=0):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind((address, port))
    return s


def wait_for(probe, seconds, step=0.02):
    end = time.time() + seconds
    while time.time() < end:
        if probe():
            return True
        time.sleep(step)
    return probe()


class Party(threading.Thread):
    """Acts until `until` (a time) or until stopped; an error is kept, not hidden."""

    def __init__(self, until=None):
        super().__init__(daemon=True)
        self.until = until
        self.stopped = threading.Event()
        self.error = None

    def going(self):
        return not self.stopped.is_set() and (self.until is None or time.time() < self.until)

    def run(self):
        try:
            while self.going():
                self.turn()
            self.finish()
        except Exception as e:
            self.error = "%s: %r" % (type(self).__name__, e)

    def finish(self):
        pass

    def stop(self):
        self.stopped.set()
        self.join(30)


# --- the host's lobby ---------------------------------------------------------------

class Stranger(Party):
    def __init__(self, until):
        super().__init__(until)
        self.udp = udp(STRANGER)
        self.silent = []
        self.rng = random.Random(13)

    def turn(self):
        long_text = b"x" * 30000
        for port in (wire.HOST_UDP_PORT, wire.JOINER_UDP_PORT):
            self.udp.sendto(wire.game_info(long_text, long_text, b"", b""), (PROGRAM_IP, port))
            for kind in range(256):
                junk = bytes([kind]) + bytes(self.rng.randrange(256) for _ in range(self.rng.randrange(40)))
                self.udp.sendto(junk, (PROGRAM_IP, port))
        for _ in range(10):  # connections that close at once
            try:
                connect(STRANGER).close()
            except OSError:
                pass
        try:
            self.silent.append(connect(STRANGER))  # says nothing
            junk = connect(STRANGER)
            junk.sendall(wire.player_list([long_text]) + bytes([99, 1, 2, 3]))
            junk.close()
        except OSError:
            pass
        while len(self.silent) > 20:
            self.silent.pop(0).close()
        time.sleep(0.05)


class Seats:
    """The honest joiner's joins in this run: the names it sent once welcomed,
    and of them the seats the player list confirmed. The host's log must
    have a line for each seat and for its leave."""
    named = listed = 0


def honest_join(name, timeout=2.0):
    """Connects from the joiner's address, sends the name as soon as the
    welcome comes, and tells whether the player list then names it."""
    try:
        s = connect(JOINER, timeout)
    except OSError:
        return False
    try:
        if receive(s, 1, timeout) != bytes([wire.WELCOME]):
            return False
        s.sendall(wire.player_name(name))
        Seats.named += 1
        want = wire.player_list([HOST_NAME, name])
        seated = receive(s, len(want), timeout) == want
        Seats.listed += seated
        return seated
    finally:
        leave(s)


class Joiner(Party):
    """Joins, is listed, leaves, and joins again."""

    def __init__(self, until):
        super().__init__(until)
        self.tried = self.worked = 0

    def turn(self):
        self.tried += 1
        self.worked += honest_join(b"Honest%d" % self.tried, 3)
        time.sleep(1.0)  # a join a second


class Meter(Party):
    """Times the welcome of fresh connections: the loop's responsiveness."""

    def __init__(self, until):
        super().__init__(until)
        self.longest = 0.0
        self.samples = 0

    def turn(self):
        try:
            s = connect(METER)
        except OSError:
            time.sleep(0.025)
            return
        start = time.time()
        got = receive(s, 1, 2)
        waited = (time.time() - start) * 1000
        s.close()
        # A connection closed at once because the joiner holds the game gets no welcome.
        if got == bytes([wire.WELCOME]):
            self.samples += 1
            self.longest = max(self.longest, waited)
        time.sleep(0.025)


def soak(program, seconds, figures):
    start_rss = program.rss_kb()
    until = time.time() + seconds
    parties = [Stranger(until), Joiner(until), Meter(until)]
    for p in parties:
        p.start()
    for p in parties:
        p.join(seconds + 30)
    growth = (program.rss_kb() - start_rss) / 1024.0
    stranger, joiner, meter = parties
    for p in parties:
        if p.error:
            fail(p.error)
    # The stranger's silent connections time out: the lobby's places are free again.
    if not wait_for(lambda: all(closed_by_host(c) for c in stranger.silent), STATE_SECONDS):
        fail("the lobby kept silent connections past their time")
    for c in stranger.silent:
        c.close()
    figures.line("soak", "%d s, longest stall %.0f ms (%d samples), RSS growth %.1f MB, honest joins %d/%d"
                 % (seconds, meter.longest, meter.samples, growth, joiner.worked, joiner.tried),
                 meter.samples > 0 and meter.longest < MAX_STALL_MS and growth < MAX_GROWTH_MB
                 and joiner.tried > 0 and joiner.worked == joiner.tried,
                 "stall < %d ms, growth < %d MB, every join" % (MAX_STALL_MS, MAX_GROWTH_MB))


class Storm(Party):
    """Silent connections at `rate` a second from `addresses` addresses of
    127.0.1.x, each kept open for `hold` seconds."""

    def __init__(self, rate, addresses, hold=2.0):
        super().__init__()
        self.rate, self.addresses, self.hold = rate, addresses, hold
        self.open = deque()
        self.made = 0
        self.began = self.ended = 0.0

    def run(self):
        self.began = time.time()
        super().run()

    def turn(self):
        now = time.time()
        while self.open and self.open[0][0] <= now:
            self.open.popleft()[1].close()
        due = int((now - self.began) * self.rate)
        if self.made >= due:
            time.sleep(0.001)
            return
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setblocking(False)
        s.bind(("127.0.1.%d" % (self.made % self.addresses + 1), 0))
        s.connect_ex((PROGRAM_IP, wire.GAME_PORT))
        self.open.append((now + self.hold, s))
        self.made += 1

    def finish(self):
        self.ended = time.time()
        while self.open:
            self.open.popleft()[1].close()

    def rate_made(self):
        return self.made / max(1e-9, (self.ended or time.time()) - self.began)


def welcome_resumes(seconds=10.0):
    """Seconds until a fresh connection is welcomed again."""
    start = time.time()
    while time.time() - start < seconds:
        if welcomed(timeout=0.2):
            return time.time() - start
        time.sleep(0.02)
    return float("inf")


def storm(figures, rate=STORM_RATE, tries=STORM_TRIES):
    attack = Storm(rate, STORM_ADDRESSES)
    attack.start()
    time.sleep(1.5)  # the lobby's places fill
    seated = 0
    for i in range(tries):
        seated += honest_join(b"Seated%d" % i)
        time.sleep(0.6)  # the tries spread over the storm
    attack.stop()
    resumed = welcome_resumes()
    if attack.error:
        fail(attack.error)
    figures.line("storm", "%.0f connections/s from %d addresses: honest joiner seated %d/%d, welcomed %.2f s "
                 "after the storm" % (attack.rate_made(), STORM_ADDRESSES, seated, tries, resumed),
                 seated >= STORM_SEATED * tries // STORM_TRIES and resumed < MAX_RESUME_S,
                 "seated >= %d/%d, welcomed < %.0f s" % (STORM_SEATED, STORM_TRIES, MAX_RESUME_S))


def storm_resume(figures, rate):
    """A harder storm without joins: only how soon welcomes come again."""
    attack = Storm(rate, STORM_ADDRESSES)
    attack.start()
    time.sleep(3)
    attack.stop()
    resumed = welcome_resumes()
    figures.line("storm-resume", "%.0f connections/s from %d addresses: welcomed %.2f s after the storm"
                 % (attack.rate_made(), STORM_ADDRESSES, resumed), resumed < MAX_RESUME_S,
                 "welcomed < %.0f s" % MAX_RESUME_S)


class Probers(Party):
    """Each address probes the program `rate` times a second."""

    def __init__(self, addresses, rate):
        super().__init__()
        self.ports = [udp(a, wire.JOINER_UDP_PORT) for a in addresses]
        self.rate = rate
        self.sent = 0
        self.began = time.time()

    def turn(self):
        due = int((time.time() - self.began) * self.rate)
        if self.sent >= due:
            time.sleep(0.002)
            return
        for p in self.ports:
            p.sendto(wire.probe(), (PROGRAM_IP, wire.HOST_UDP_PORT))
        self.sent += 1
        for p in self.ports:  # what the host answers them
            while select.select([p], [], [], 0)[0]:
                p.recv(65536)

    def finish(self):
        for p in self.ports:
            p.close()

    def probes_per_s(self):
        return self.sent * len(self.ports) / max(1e-9, time.time() - self.began)


def answered(seekers, wait):
    """Each seeker probes once, 100 ms after the one before, and waits up to
    `wait` seconds for the answer: how many were answered in time."""
    asked = {}
    for s in seekers:
        while select.select([s], [], [], 0)[0]:
            s.recv(65536)  # a late answer to an earlier probe
        s.sendto(wire.probe(), (PROGRAM_IP, wire.HOST_UDP_PORT))
        asked[s] = time.time()
        time.sleep(0.1)
    got = set()
    while True:
        waiting = [s for s in seekers if s not in got and time.time() < asked[s] + wait]
        if not waiting:
            return len(got)
        for s in select.select(waiting, [], [], 0.05)[0]:
            data, sender = s.recvfrom(65536)
            if data[:1] == bytes([wire.GAME_INFO]) and sender[0] == PROGRAM_IP and time.time() <= asked[s] + wait:
                got.add(s)


def probe_flood(figures):
    flood = Probers(["127.0.2.%d" % (k + 1) for k in range(PROBERS)], PROBE_RATE)
    flood.start()
    time.sleep(1.5)
    seekers = [udp("127.0.3.%d" % (k + 1), wire.JOINER_UDP_PORT) for k in range(SEEKERS)]
    got = answered(seekers, SEEKER_WAIT_S)
    flood.stop()
    for s in seekers:
        s.close()
    if flood.error:
        fail(flood.error)
    figures.line("probe-flood", "%.0f probes/s from %d addresses: honest seekers answered %d/%d"
                 % (flood.probes_per_s(), PROBERS, got, SEEKERS), got >= SEEKERS_ANSWERED,
                 ">= %d/%d" % (SEEKERS_ANSWERED, SEEKERS))


def probe_room(figures):
    """Probers from most of the own /24 and from beyond it while seekers of
    the /24 probe: each place a seeker of the LAN waits in stays its own."""
    near = ["127.0.0.%d" % (255 - ROOM_NEAR + k) for k in range(ROOM_NEAR)]
    beyond = ["127.0.1.%d" % (k + 1) for k in range(ROOM_BEYOND)]
    flood = Probers(near + beyond, ROOM_RATE)
    flood.start()
    time.sleep(1.5)
    seekers = [udp("127.0.0.%d" % (255 - ROOM_NEAR - ROOM_SEEKERS + k), wire.JOINER_UDP_PORT)
               for k in range(ROOM_SEEKERS)]
    got = 0
    for _ in range(ROOM_ROUNDS):
        got += answered(seekers, ROOM_WAIT_S)
        time.sleep(1.0)  # what came too late is dropped before the next round
    flood.stop()
    for s in seekers:
        s.close()
    if flood.error:
        fail(flood.error)
    tries = ROOM_SEEKERS * ROOM_ROUNDS
    figures.line("probe-room", "%.0f probes/s from %d addresses of the /24 and %d beyond: seekers of the /24 "
                 "answered within %.0f s %d/%d" % (flood.probes_per_s(), ROOM_NEAR, ROOM_BEYOND, ROOM_WAIT_S,
                                                    got, tries),
                 got * ROOM_OF[1] >= tries * ROOM_OF[0], ">= %d in %d" % ROOM_OF)


class KindStorm(Party):
    """Rounds of connections from 127.0.6.x (two an address), each of which
    sends, once welcomed, a kind of its own (every kind but a name), and
    stray datagrams of the in-game kinds from the stranger: each is refused
    with a log text of its own, more texts than the log follows at once."""
    KINDS = [k for k in range(256) if k != wire.PLAYER_NAME]
    STRAY = [wire.ARRAY_POS, wire.POST_OF_MAN, wire.DAMAGE, wire.CREATE_OBJECT, wire.MAN_VISIBLE, 99]

    def __init__(self, until):
        super().__init__(until)
        self.udp = udp(STRANGER)
        self.rounds = self.sent = 0

    def turn(self):
        waiting = {}
        for i, kind in enumerate(self.KINDS):
            s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            s.setblocking(False)
            s.bind(("127.0.6.%d" % (i // 2 + 1), 0))
            s.connect_ex((PROGRAM_IP, wire.GAME_PORT))
            waiting[s] = kind
        end = time.time() + 1.0
        while waiting and time.time() < end:
            for s in select.select(list(waiting), [], [], 0.05)[0]:
                try:
                    if s.recv(1) == bytes([wire.WELCOME]):
                        s.send(bytes([waiting[s]]))
                        self.sent += 1
                except OSError:
                    pass
                s.close()
                del waiting[s]
        for s in waiting:
            s.close()
        for kind in self.STRAY:
            self.udp.sendto(bytes([kind]), (PROGRAM_IP, wire.HOST_UDP_PORT))
        self.rounds += 1

    def finish(self):
        self.udp.close()


def log_storm(seconds, joins):
    """The kind storm while the honest joiner joins and leaves; what the log
    kept is read once the program has ended (check_log_lines)."""
    storm = KindStorm(time.time() + seconds)
    began = time.time()
    storm.start()
    time.sleep(1.5)
    seated = 0
    for i in range(joins):
        seated += honest_join(b"Logged%d" % i, 3)
        time.sleep(1.5)  # a join, its leave, and a pause
    storm.join(seconds + 30)
    if storm.error:
        fail(storm.error)
    return "%d kinds a connection, %.0f connections/s for %.0f s, honest joiner seated %d/%d" % (
        len(KindStorm.KINDS), storm.sent / max(1e-9, time.time() - began), seconds, seated, joins)


def as_host(program_path, rundir, seconds, quick, figures):
    program = Program(program_path, rundir)
    try:
        program.open_game()
        soak(program, seconds, figures)
        storm(figures)
        if not quick:
            storm_resume(figures, 4 * STORM_RATE)
        probe_flood(figures)
        probe_room(figures)
        lobby_volume(program, VOLUME_RATES_QUICK if quick else VOLUME_RATES, figures)
        stormed = log_storm(*(LOG_STORM_QUICK if quick else LOG_STORM))
        alive = program.game.poll() is None
    finally:
        code = program.close()
    if not alive or code != 0:
        fail("the host did not run to the end and exit 0 (exit %s)" % code)
    check_log_size(program.log, "host", figures)
    check_log_lines(program.log, stormed, figures)


def stranger_comes_and_goes():
    """The stranger takes the joiner's place with a name and leaves at once."""
    try:
        s = connect(STRANGER, 1.0)
    except OSError:
        return
    try:
        if receive(s, 1, 1.0) == bytes([wire.WELCOME]):
            s.sendall(wire.player_name(b"Stranger"))
            receive(s, len(wire.player_list([HOST_NAME, b"Stranger"])), 1.0)
    finally:
        leave(s, 1.0)


def begin_and_break(program):
    """The honest joiner takes its place, the player starts the game, the
    joiner answers ready and then breaks the connection once the game has
    begun; whether it began."""
    s = connect(JOINER)
    try:
        if receive(s, 1, 2) != bytes([wire.WELCOME]):
            return False
        s.sendall(wire.player_name(b"Honest"))
        receive(s, len(wire.player_list([HOST_NAME, b"Honest"])), 2)
        program.press(0)  # start
        if wire.START not in receive(s, 1, STATE_SECONDS):
            return False
        s.sendall(bytes([wire.READY]))
        began = receive(s, 1, STATE_SECONDS) == bytes([wire.BEGIN])
        time.sleep(1.0)  # a game under way
        return began
    finally:
        s.close()


def repeat_room(program_path, rundir, quick, figures):
    """A host of its own: the kind storm fills other stations' part of its
    log, a stranger joins and leaves as fast as it can, then a real game
    begins and its connection breaks. The log must hold the game's line for
    that, and a last line whose reasons are true."""
    fill_s, repeat_s = REPEAT_QUICK if quick else REPEAT
    program = Program(program_path, rundir)
    try:
        program.open_game()
        storm = KindStorm(time.time() + fill_s)
        storm.start()
        storm.join(fill_s + 30)
        if storm.error:
            fail(storm.error)
        end, comings = time.time() + repeat_s, 0
        while time.time() < end:
            stranger_comes_and_goes()
            comings += 1
        began = begin_and_break(program)
        time.sleep(1.0)  # the loss is noticed
        alive = program.game.poll() is None
    finally:
        code = program.close()
    if not alive or code != 0:
        fail("the stormed host did not run to the end and exit 0 (exit %s)" % code)
    size = os.path.getsize(program.log)
    lines = [line for line in log_lines(program.log) if line]
    reasons = left_out(lines[-1]) if lines else None
    true = reasons is not None and all(size >= LEFT_OUT_NEAR[r][1] for r in reasons)
    full = quick or (reasons is not None and NETWORK_PART in reasons and REPEATABLE_ROOM in reasons)
    figures.line("repeat-room", "a kind storm for %.0f s, a stranger seated and gone %d times in %.0f s, a game "
                 "%s: log.txt of %d bytes has %d lines of the loss, last line \"%s\""
                 % (fill_s, comings, repeat_s, "begun and broken" if began else "that never began", size,
                    counted(lines, CONNECTION_LOST), lines[-1] if lines else ""),
                 began and counted(lines, CONNECTION_LOST) == 1 and true and full,
                 "the loss logged, the last line's reasons true%s" % ("" if quick else ", both rooms full"))
    check_log_size(program.log, "repeat-room", figures)


def seeker_volume(program_path, rundir, rates, figures):
    """A seeker of its own on its games list: at each rate, the stranger
    floods the seeker's port while the player searches for the one game of
    the LAN again and again; Esc in the last flood ends the program."""
    host = GameHost(SEARCHED_HOST)
    host.start()
    program = Program(program_path, rundir)
    quit_s = float("inf")
    try:
        program.games_list()
        for k, rate in enumerate(rates):
            last = k == len(rates) - 1
            volume = Volume(program, rate, wire.JOINER_UDP_PORT)
            found = 0
            for _ in range(VOLUME_TRIES):
                program.press(3)  # search again: the list starts empty
                time.sleep(0.3)
                found += wait_for(lambda: program.games_listed() >= 1, SEARCH_WAIT_S, step=0.05)
            if last:
                quit_s = escape(program)
            text, short_turns = volume.end()
            figures.line("seeker-volume", "%d/s to the seeker's port: %s; the game found %d/%d%s"
                         % (rate, text, found, VOLUME_TRIES, ", Esc ended the program in %.2f s" % quit_s
                            if last else ""),
                         volume_goal(found, VOLUME_TRIES, short_turns, last) and (not last or quit_s < MAX_QUIT_S),
                         "turn < %d ms%s" % (MAX_TURN_MS, ", >= %d/%d found, ended < %.0f s" % (
                             VOLUME_OF + (MAX_QUIT_S,)) if last else ""))
    finally:
        code = program.close()
        host.stop()
    if host.error:
        fail(host.error)
    if code != 0:
        fail("the flooded seeker did not exit 0 (exit %s)" % code)


# --- the joiner's game ----------------------------------------------------------------

class GameHost(Party):
    """The game this script hosts on 127.0.0.2: it answers probes a second
    later, seats the first connection that names itself, starts the game on
    request, and then receives the program's frames and sends its own."""

    CELLS = [(6, 8, 0, 0, 0), (6, 9, 1, 0, 2), (7, 8, 0, 0, 1), (7, 9, 1, 0, 3)]
    POSITIONS = [(240, 320, 0, 0, 0), (280, 320, 0, 0, 1), (240, 360, 0, 0, 2), (280, 360, 0, 0, 3)]

    def __init__(self, address=GAME_HOST):
        super().__init__()
        self.address = address
        self.udp = udp(address, wire.HOST_UDP_PORT)
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind((address, wire.GAME_PORT))
        self.listener.listen(16)
        self.answers = []         # (due, prober address)
        self.joiner = None
        self.joined_at = None
        self.frames = []          # arrival times of the program's 25s
        self.answered = 0         # the program's game announcements to this port before its first frame
        self.playing = False
        self.counted = 0          # counted blows sent
        self.counting = False
        self.flooding = False
        self.last_frame = 0.0
        self.create_flood = bytes([wire.CREATE_OBJECT]) + bytes([0, 200, 5, 0]) * CREATE_OBJECT_ENTRIES
        # Refused whole (more men than the map has cells), and the heaviest
        # applied: one entry a cell, each naming one of this side's men.
        self.cells_floods = [
            bytes([wire.ARRAY_POS]) + bytes([34, 34, 0, 0, 0, 0, 3, 0xE8]) * ARRAY_POS_ENTRIES,
            wire.array_pos([(k % wire.MAP_CELLS, k // wire.MAP_CELLS) + self.CELLS[k % 4][2:] for k in range(wire.MAP_CELLS ** 2)])]
        self.cells_sent = 0
        self.last_create = 0.0
        self.crafted = False      # cells without the men and full positions, one a frame in turn
        self.left_out = None      # the index of a man the frames leave out
        self.frame_count = 0

    def turn(self):
        # Once the joiner is seated, ready() reads its connection.
        seating = [self.joiner] if self.joiner and self.joined_at is None else []
        ready = select.select([self.udp, self.listener] + seating, [], [], 0.002)[0]
        now = time.time()
        if self.udp in ready:
            for _ in range(64):
                try:
                    data, sender = self.udp.recvfrom(65536, socket.MSG_DONTWAIT)
                except BlockingIOError:
                    break
                if data[:1] == wire.probe():
                    self.answers.append((now + ANSWER_DELAY_S, sender[0]))
                elif data[:1] == bytes([wire.POST_OF_MAN]) and sender[0] == PROGRAM_IP:
                    self.frames.append(now)
                elif data[:1] == bytes([wire.GAME_INFO]) and sender[0] == PROGRAM_IP and not self.frames:
                    self.answered += 1
        if self.listener in ready and not self.joiner:
            self.joiner, _ = self.listener.accept()
            self.joiner.sendall(bytes([wire.WELCOME]))
            self.inbox = b""
        if seating and self.joiner in ready:
            chunk = self.joiner.recv(4096)
            self.inbox += chunk
            if not chunk:
                self.joiner.close()
                self.joiner = None
            elif self.joined_at is None and len(self.inbox) >= 2 and len(self.inbox) >= 2 + self.inbox[1]:
                name = self.inbox[2:2 + self.inbox[1]]
                self.inbox = self.inbox[2 + self.inbox[1]:]
                self.joiner.sendall(wire.player_list([b"RealHost", name]))
                self.joined_at = now
        while self.answers and self.answers[0][0] <= now:
            _, prober = self.answers.pop(0)
            self.udp.sendto(wire.game_info(self.address.encode(), b"RealHost"), (prober, wire.JOINER_UDP_PORT))
        if self.playing and now - self.last_frame >= 0.016:
            self.last_frame = now
            self.frame_count += 1
            cells = [c for c in self.CELLS if c[4] != self.left_out]
            positions = [p for p in self.POSITIONS if p[4] != self.left_out]
            if self.crafted:
                self.send(wire.array_pos([]) if self.frame_count % 2 else wire.post_of_man(positions))
            else:
                self.send(wire.array_pos(cells))
                self.send(wire.post_of_man(positions))
            if self.counting:
                self.send(wire.damage(0, 1000, 0))  # names no man: logged, and counted there
                self.counted += 1
        if self.flooding and now - self.last_create >= 0.1:
            self.last_create = now
            self.send(self.create_flood)
        if self.flooding:  # as fast as the turns come
            self.send(self.cells_floods[self.cells_sent % 2])
            self.cells_sent += 1

    def send(self, data):
        try:
            self.udp.sendto(data, (PROGRAM_IP, wire.JOINER_UDP_PORT))
        except BlockingIOError:
            pass

    def ready(self):
        """A start, which the program answers with ready from its lobby (each
        start, in a turn of its loop after the start came); False without one."""
        self.joiner.settimeout(5)
        self.joiner.sendall(bytes([wire.START]))
        got = b""
        end = time.time() + 5
        while wire.READY not in got and time.time() < end:
            chunk = self.joiner.recv(64)
            if not chunk:
                break
            got += chunk
        return wire.READY in got

    def begin(self):
        """Begin: the program plays as the joiner, and its frames come."""
        self.joiner.sendall(bytes([wire.BEGIN]))
        self.playing = True

    def frame_after(self, when):
        return bool(self.frames) and self.frames[-1] > when

    def longest_gap_ms(self, since, until):
        times = [t for t in self.frames if since <= t <= until]
        if len(times) < 2:
            return float("inf")
        return max(b - a for a, b in zip(times, times[1:])) * 1000

    def finish(self):
        self.listener.close()


class Announcer(Party):
    """Addresses that announce games to the program's seeker port, each once
    every `every` seconds, in turn; `changing`: texts that change with every
    datagram."""

    def __init__(self, addresses, every, changing=False):
        super().__init__()
        self.ports = [(a, udp(a, wire.HOST_UDP_PORT)) for a in addresses]
        self.every, self.changing = every, changing
        self.sent = 0
        self.began = None

    def turn(self):
        self.began = self.began or time.time()
        for address, port in self.ports:
            texts = (b"Changing%d" % self.sent, b"Basic Train", b"%d/2" % (self.sent % 100)) if self.changing \
                else (b"Stranger",)
            port.sendto(wire.game_info(address.encode(), *texts), (PROGRAM_IP, wire.JOINER_UDP_PORT))
            self.sent += 1
        rounds = self.sent // len(self.ports)
        time.sleep(max(0.0, self.began + rounds * self.every - time.time()))

    def per_s(self):
        return self.sent / max(1e-9, time.time() - (self.began or time.time()))

    def finish(self):
        for _, port in self.ports:
            port.close()


def tiny_flood(rate, seconds, port=wire.JOINER_UDP_PORT):
    """Runs in a process of its own: one-byte datagrams to the program's
    `port` at `rate` a second; prints how many went out and in how long."""
    s = udp(FLOODER)
    s.setblocking(False)
    payload, to = bytes([wire.ARRAY_POS]), (PROGRAM_IP, port)
    sent = tried = 0
    start = time.perf_counter()
    while not STOPPED.is_set():
        now = time.perf_counter()
        if now - start >= seconds:
            break
        due = min(int((now - start) * rate), tried + 1000)
        while tried < due:
            try:
                s.sendto(payload, to)
                sent += 1
            except BlockingIOError:
                pass
            tried += 1
    print(sent, time.perf_counter() - start)


# A flooder in a process of its own stops early, and says what it sent, when
# asked to end (SIGTERM).
STOPPED = threading.Event()


def stoppable():
    signal.signal(signal.SIGTERM, lambda *_: STOPPED.set())


def start_tiny_flood(rate, seconds, port):
    return subprocess.Popen([sys.executable, os.path.abspath(__file__), "--tiny-flood", str(rate), str(seconds),
                             str(port)], stdout=subprocess.PIPE, text=True)


def flood_sent(flood, stop=False):
    """How many datagrams a tiny flood sent a second, once it has ended (or
    been stopped)."""
    if stop:
        flood.terminate()
    sent, took = (flood.communicate(timeout=60)[0].split() + ["0", "1"])[:2]
    return int(sent) / max(1e-9, float(took))


def udp_drops(port):
    """The datagrams the system dropped, their queue full, on the program's
    sockets bound to `port` (the network namespace's own /proc/net/udp)."""
    local = "%08X:%04X" % (int.from_bytes(socket.inet_aton(PROGRAM_IP), "little"), port)
    with open("/proc/net/udp") as f:
        return sum(int(line.split()[-1]) for line in f.readlines()[1:] if line.split()[1] == local)


def cpu_seconds(pid):
    """The user and system time a process has taken so far."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Volume:
    """One stranger's flood of one-byte datagrams to a port of the program.
    For its first VOLUME_METER_S, with nothing else going on, the loop is
    timed, and what the program took in a second and its share of a core
    are measured; then the flood goes on until it is ended."""

    def __init__(self, program, rate, port):
        self.program, self.port = program, port
        self.flood = start_tiny_flood(rate, 600, port)
        time.sleep(0.5)  # the flood is under way
        drops, cpu, began = udp_drops(port), cpu_seconds(program.game.pid), time.time()
        self.pings, self.longest = ping_program(program, VOLUME_METER_S)
        self.took = time.time() - began
        self.dropped = udp_drops(port) - drops
        self.share = (cpu_seconds(program.game.pid) - cpu) / self.took

    def end(self):
        """Ends the flood; the figures as text, and whether the turns stayed short."""
        sent = flood_sent(self.flood, stop=True)
        taken = max(0.0, sent - self.dropped / self.took)
        return ("%.0f/s sent, %.0f/s taken in, %.0f %% of a core, longest turn %.1f ms"
                % (sent, taken, 100 * self.share, self.longest), self.pings > 0 and self.longest < MAX_TURN_MS)


def volume_goal(found, tries, turns_short, last):
    """19 of 20 found at the highest rate, every turn short at each."""
    return turns_short and (not last or found * VOLUME_OF[1] >= tries * VOLUME_OF[0])


def lobby_volume(program, rates, figures):
    """At each rate, the stranger floods the lobby's port while honest seekers
    of the /24 probe once each and wait for their answers."""
    seekers = [udp(a, wire.JOINER_UDP_PORT) for a in VOLUME_SEEKERS]
    try:
        for k, rate in enumerate(rates):
            volume = Volume(program, rate, wire.HOST_UDP_PORT)
            got = answered(seekers, SEEKER_WAIT_S)
            text, short_turns = volume.end()
            figures.line("lobby-volume", "%d/s to the lobby's port: %s; seekers answered %d/%d"
                         % (rate, text, got, len(seekers)),
                         volume_goal(got, len(seekers), short_turns, k == len(rates) - 1),
                         "turn < %d ms%s" % (MAX_TURN_MS, ", >= %d/%d answered" % VOLUME_OF
                                             if k == len(rates) - 1 else ""))
    finally:
        for s in seekers:
            s.close()


def check_log_size(log, role, figures):
    """log.txt holds at most MAX_LOG_BYTES of lines, and after them at most
    its closing line, which gives only reasons it may give."""
    size = os.path.getsize(log) if os.path.exists(log) else -1
    lines = log_lines(log) if size >= 0 else []
    closing = lines[-2] if len(lines) >= 2 and left_out(lines[-2]) else None
    kept = size - (len(closing) + 2 if closing is not None else 0)
    figures.line("log-" + role, "log.txt of %d bytes, %d of lines and a closing line of %d" % (
                     size, kept, size - kept), 0 <= kept <= MAX_LOG_BYTES,
                 "<= %d bytes of lines" % MAX_LOG_BYTES)


def left_out(line):
    """The reasons a log's closing line gives for what was left out, with
    their counts; None when the line is not such a line, or a count does
    not say what its reason counts."""
    reasons = {}
    for part in line.split("; "):
        m = re.fullmatch(r"(\d+) more (.+?) were left out: (.+)", part)
        if not m or LEFT_OUT_NEAR.get(m.group(3), ("",))[0] != m.group(2):
            return None
        reasons[m.group(3)] = int(m.group(1))
    return reasons


def check_log_lines(log, stormed, figures):
    """The host's log after the run: a line for every seat of the honest
    joiner and for every leave, and a last line that gives the reasons true
    of the run: the storm's texts, and a full log (or a full part of it)
    only when log.txt is near that size."""
    size = os.path.getsize(log)
    lines = [line for line in log_lines(log) if line]
    seats, leaves = counted(lines, JOINER_SEATED), counted(lines, JOINER_LEFT)
    reasons = left_out(lines[-1]) if lines else None
    true = reasons is not None and UNFOLLOWED in reasons and all(size >= LEFT_OUT_NEAR[r][1] for r in reasons)
    figures.line("log-storm", "%s; the run's honest seats %d (names sent %d): log.txt of %d bytes has %d seats "
                 "and %d leaves, last line \"%s\"" % (stormed, Seats.listed, Seats.named, size, seats, leaves,
                                                   lines[-1] if lines else ""),
                 Seats.listed > 0 and Seats.listed <= seats <= Seats.named and leaves == seats and true,
                 "a line for every seat and leave, the last line's reasons true")


def typed_row(program):
    """On the games list: announcers from 360 addresses beyond the /24 and
    240 of it fill the list; then the real host opens its game beyond the
    /24 and the player types its address and clicks "OK". Its game must be
    selected and shown within MAX_TYPED_S, and joining it seats the player.
    The player leaves its lobby for the games list again. Returns the
    figures and whether they meet the goal, short of whether the list was
    full (the program's log tells that)."""
    beyond = ["127.0.%d.%d" % (1 + k // 180, 1 + k % 180) for k in range(FILLERS_BEYOND)]
    near = ["127.0.0.%d" % (255 - FILLERS_NEAR + k) for k in range(FILLERS_NEAR)]
    fillers = Announcer(beyond + near, FILL_EVERY_S)  # those beyond first: they take its rows beyond
    host = None
    try:
        fillers.start()
        time.sleep(FILL_S)
        if program.game_selected():
            fail("a row of the games list was selected before any address was typed")
        host = GameHost(TYPED_HOST)
        host.start()
        confirmed = program.type_address(TYPED_HOST, click_ok=True)
        shown = wait_for(program.game_selected, MAX_TYPED_S + 5, step=0.05)
        shown_s = time.time() - confirmed
        seated = False
        if shown:
            program.press(1)  # join
            seated = wait_for(lambda: host.joined_at is not None, 10)
        text = "%d announcers (%d beyond the /24) every %.0f ms, %.0f/s: the game typed %s, joined %s" % (
            len(fillers.ports), FILLERS_BEYOND, FILL_EVERY_S * 1000, fillers.per_s(),
            "selected and shown %.2f s after OK" % shown_s if shown else "never shown",
            "and seated" if seated else "without a seat")
        if seated:
            program.until(lambda: program.menu_shown(program.rundir, "lobby"), "the joiner's lobby")
            program.press(1)  # back: its lobby closes
            program.until(lambda: program.menu_shown(program.rundir, "lan"), "the games list")
    finally:
        fillers.stop()
        if host:
            host.stop()
    for p in (fillers, host):
        if p and p.error:
            fail(p.error)
    return text, shown and shown_s < MAX_TYPED_S and seated


def escape(program):
    """Presses Esc: the seconds until the program ended (inf when it did not within 10 s)."""
    pressed = time.time()
    program.key("Escape")
    try:
        program.game.wait(10)
        return time.time() - pressed
    except subprocess.TimeoutExpired:
        return float("inf")


def changing_announcements(program, figures):
    """On the games list: addresses of the /24 announce games whose texts
    change with every datagram, while a meter pings the window to time the
    loop's turns; Esc, a while into the flood, must end the program soon."""
    program.press(3)  # search again: the list starts empty
    time.sleep(1.0)
    flood = Announcer(["127.0.0.%d" % (10 + k) for k in range(CHANGERS)], CHANGERS / CHANGES_PER_S, changing=True)
    flood.start()
    esc_at = time.time() + ESC_AFTER_S
    meter = subprocess.Popen([sys.executable, os.path.abspath(__file__), "--turn-meter", program.display,
                              program.window, repr(esc_at)], stdout=subprocess.PIPE, text=True)
    time.sleep(max(0.0, esc_at - time.time()))
    quit_s = escape(program)
    rate = flood.per_s()
    flood.stop()
    pings, longest = (meter.communicate(timeout=30)[0].split() + ["0", "inf"])[:2]
    if flood.error:
        fail(flood.error)
    figures.line("changing-announcements", "%d addresses, %.0f changed announcements/s: longest turn %.1f ms "
                 "(%s pings), Esc %.0f s into it ended the program in %.2f s"
                 % (CHANGERS, rate, float(longest), pings, ESC_AFTER_S, quit_s),
                 int(pings) > 0 and float(longest) < MAX_TURN_MS and quit_s < MAX_QUIT_S,
                 "turn < %d ms, ended < %.0f s" % (MAX_TURN_MS, MAX_QUIT_S))


def on_games_list(program_path, rundir, figures):
    """The seeker's games list under announcements: a full list and a typed
    address, then texts that change with every datagram, and Esc."""
    program = Program(program_path, rundir)
    try:
        program.games_list()
        typed, met = typed_row(program)
        changing_announcements(program, figures)
    finally:
        code = program.close()
    if code != 0:
        fail("the seeker did not exit 0 (exit %s)" % code)
    full = counted(log_lines(program.log), LIST_FULL)
    figures.line("typed-row", "%s; announcements the full list had no room for: %d" % (typed, full),
                 met and full > 0, "full list, shown < %.0f s, seated" % MAX_TYPED_S)


def ping_program(program, seconds):
    """The turn meter for `seconds`: how many pings the program answered and the longest wait in ms."""
    meter = subprocess.run([sys.executable, os.path.abspath(__file__), "--turn-meter", program.display,
                            program.window, repr(time.time() + seconds)], capture_output=True, text=True,
                           timeout=seconds + 30)
    pings, longest = (meter.stdout.split() + ["0", "inf"])[:2]
    return int(pings), float(longest)


def turn_meter(display, window, until):
    """Runs in a process of its own: pings the window until `until` (a time);
    prints how many pings were answered and the longest wait in ms."""
    waits = ping_waits(display, window, until - time.time())
    print(len(waits), max(waits, default=float("inf")))


def as_joiner(program_path, rundir, quick, figures):
    host = GameHost()
    announcers = Announcer(ANNOUNCERS, ANNOUNCE_EVERY_S)
    parties = [host, announcers]
    for p in parties:
        p.start()
    program = Program(program_path, rundir)
    flood_seconds = 5 if quick else 10
    try:
        program.games_list()
        # Every game is listed first: a game listed while the address dialog
        # is open draws the list over it.
        program.until(lambda: program.games_listed() >= len(ANNOUNCERS) + 1, "every game in the list")
        entered = time.time()
        program.type_address(GAME_HOST)
        program.until(program.game_selected, "the typed address's game")  # answered a second after the probe
        program.press(1)  # join
        joined = wait_for(lambda: host.joined_at is not None, 10)
        figures.line("announcers", "%d strangers announcing every %.0f ms: joined the real game %s"
                     % (len(ANNOUNCERS), ANNOUNCE_EVERY_S * 1000,
                        "%.1f s after typing its address" % (host.joined_at - entered) if joined else "never"),
                     joined, "joined")
        announcers.stop()
        if not joined:
            return
        program.until(lambda: program.menu_shown(rundir, "lobby"), "the joiner's lobby")
        # Probes from a stranger and from the game's host. Two starts answered
        # after them show them taken in (the second in a later turn of the
        # loop than the one that read them); an answer would be due a second
        # after that, and sent by the time a further start is answered from
        # the lobby. The game's first frame, sent after it from the port the
        # answers would leave, shows that none came before it.
        prober = udp(PROBER, wire.HOST_UDP_PORT)
        prober.sendto(wire.probe(), (PROGRAM_IP, wire.JOINER_UDP_PORT))
        host.udp.sendto(wire.probe(), (PROGRAM_IP, wire.JOINER_UDP_PORT))
        if not (host.ready() and host.ready()):
            fail("the program did not answer the start")
        time.sleep(ANSWER_DELAY_S)
        if not host.ready():
            fail("the program did not answer the start")
        host.begin()
        if not wait_for(lambda: host.frames, STATE_SECONDS):
            fail("the game did not begin")
        silent = host.answered == 0 and not select.select([prober], [], [], 0)[0]
        prober.close()
        figures.line("joiner-probe", "a joiner in its lobby %s a probe" % ("left unanswered" if silent else "answered"),
                     silent, "unanswered")

        # A stranger floods the game port while the host counts its blows.
        began = time.time()
        host.counting = True
        tiny_rate = flood_sent(start_tiny_flood(TINY_RATE, flood_seconds, wire.JOINER_UDP_PORT))
        host.counting = False
        ended = time.time()
        tiny_gap = host.longest_gap_ms(began, ended)
        wait_for(lambda: host.frame_after(ended), STATE_SECONDS)  # the frames come on

        # The host floods maximal 30 and 24. Memory is measured from the
        # flood's first second on, once the allocator holds what any flood
        # takes (the sanitizer's quarantine): what grows after that is the game's.
        began = time.time()
        host.flooding = True
        time.sleep(1)
        start_rss = program.rss_kb()
        time.sleep(flood_seconds - 1)
        host.flooding = False
        ended = time.time()
        growth = (program.rss_kb() - start_rss) / 1024.0
        peer_gap = host.longest_gap_ms(began, ended)
        alive = wait_for(lambda: host.frame_after(ended), STATE_SECONDS) and program.game.poll() is None

        # Crafted cells, then one man left out for real.
        host.crafted = True
        time.sleep(CRAFTED_S)
        host.crafted = False
        host.left_out = 3
        time.sleep(LEFT_OUT_S)
        host.left_out = None
        time.sleep(1.0)
    finally:
        code = program.close()
        for p in parties:
            p.stop()
    for p in parties:
        if p.error:
            fail(p.error)
    if not alive or code != 0:
        fail("the joiner did not run to the end and exit 0 (exit %s)" % code)
    handled = counted(log_lines(program.log), "Error At DecodeDamage")
    share = handled / max(1, host.counted)
    figures.line("tiny-flood", "%.0f one-byte datagrams/s for %d s: the station handled %d of %d of its peer's "
                 "datagrams (%.1f %%), longest frame gap %.0f ms"
                 % (tiny_rate, flood_seconds, handled, host.counted, 100 * share, tiny_gap),
                 share >= MIN_HANDLED and tiny_rate >= 0.5 * TINY_RATE,
                 ">= %.0f %% handled at >= %d datagrams/s" % (100 * MIN_HANDLED, TINY_RATE // 2))
    figures.line("peer-flood", "30 of %d entries 10/s and 24 of %d (refused) and %d entries (applied) %.0f/s for %d s: "
                 "longest frame gap %.0f ms, RSS growth after its first second %.1f MB"
                 % (CREATE_OBJECT_ENTRIES, ARRAY_POS_ENTRIES, wire.MAP_CELLS ** 2, host.cells_sent / flood_seconds,
                    flood_seconds, peer_gap, growth),
                 peer_gap < MAX_FLOOD_GAP_MS and growth < MAX_GROWTH_MB,
                 "gap < %d ms, growth < %d MB" % (MAX_FLOOD_GAP_MS, MAX_GROWTH_MB))
    lines = log_lines(program.log)
    taken_off, put_back = counted(lines, TAKEN_OFF), counted(lines, PUT_BACK)
    figures.line("crafted-cells", "cells without the men and full positions in turn for %.0f s, then one man left "
                 "out of both for %.1f s: men taken off %d, put back %d" % (CRAFTED_S, LEFT_OUT_S, taken_off, put_back),
                 taken_off == 1 and put_back == 1, "only the man left out taken off, and back")
    check_log_size(program.log, "joiner", figures)


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--tiny-flood":
        stoppable()
        tiny_flood(int(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]))
        return
    if len(sys.argv) > 1 and sys.argv[1] == "--turn-meter":
        turn_meter(sys.argv[2], sys.argv[3], float(sys.argv[4]))
        return
    quick = "--quick" in sys.argv
    args = [a for a in sys.argv[1:] if a != "--quick"]
    if len(args) < 2:
        fail("usage: hostile_lan.py PROGRAM RUNDIR [SECONDS] [--quick]")
    program, rundir = os.path.abspath(args[0]), args[1]
    seconds = float(args[2]) if len(args) > 2 else (15.0 if quick else 60.0)
    figures = Figures()
    as_host(program, rundir, seconds, quick, figures)
    repeat_room(program, rundir, quick, figures)
    on_games_list(program, rundir, figures)
    seeker_volume(program, rundir, VOLUME_RATES_QUICK if quick else VOLUME_RATES, figures)
    as_joiner(program, rundir, quick, figures)
    if figures.short:
        fail("short of the goal: " + ", ".join(figures.short))
    print("hostile-lan: every goal met", flush=True)


if __name__ == "__main__":
    main()
