#!/usr/bin/env python3
"""A soak of the real program's lobby against a hostile LAN, over loopback.

The program (release build) runs under Xvfb on 127.0.0.1 and is driven into
the lobby as host. For SECONDS (default 60) three parties then act at once:
- a stranger on 127.0.0.3: announcements and player lists with long texts,
  junk datagrams of every kind to both game ports, storms of connections that
  close at once, silent connections, connections that send junk;
- an honest joiner on 127.0.0.2 that joins (welcome, name, player list),
  stays a moment, leaves, and joins again;
- a meter on 127.0.0.4 that connects every 25 ms and times the welcome: the
  lobby sends it from its loop's next turn, so the longest wait is the
  longest stall of the frame loop (plus the loop's 50 ms idle wait at most).
Prints one line of figures and exits nonzero when the longest stall is 250 ms
or more, the RSS grew by 20 MB or more, or an honest join failed.

usage: hostile_lan.py PROGRAM RUNDIR [SECONDS]
"""
import os
import random
import socket
import sys
import threading
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path.insert(0, os.path.join(TESTS, "desktop"))
sys.path.insert(0, os.path.join(TESTS, "peer"))
from xvfb import GameWindow  # noqa: E402
import talvo_wire as wire  # noqa: E402

HOST, JOINER, STRANGER, METER = "127.0.0.1", "127.0.0.2", "127.0.0.3", "127.0.0.4"
MAX_STALL_MS, MAX_GROWTH_MB = 250, 20


def fail(text):
    print("hostile-lan: FAILED: " + text)
    sys.exit(1)


class Screen(GameWindow):
    """The program's window under an Xvfb of its own, as the host of a game."""

    def __init__(self, program, rundir):
        super().__init__(program, rundir, TALVO_LOCAL_IP=HOST)
        if not self.window:
            self.close()
            fail("no window appeared")
        time.sleep(2.5)  # loading, then the main menu slides in

    def open_game(self):
        self.button(1)  # multiplayer
        self.button(1)  # LAN games
        self.button(0)  # host set-up
        self.button(0)  # open the game: the lobby

    def rss_kb(self):
        with open("/proc/%d/status" % self.game.pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0

    def close(self):
        return self.end()[0]


def connect(source, timeout=2.0):
    s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    s.settimeout(timeout)
    s.bind((source, 0))
    s.connect((HOST, wire.GAME_PORT))
    return s


def receive(s, count, timeout):
    data, end = b"", time.time() + timeout
    while len(data) < count and time.time() < end:
        s.settimeout(max(0.01, end - time.time()))
        try:
            chunk = s.recv(count - len(data))
        except socket.timeout:
            break
        if not chunk:
            break
        data += chunk
    return data


class Party(threading.Thread):
    def __init__(self, until):
        super().__init__(daemon=True)
        self.until = until
        self.error = None

    def run(self):
        try:
            while time.time() < self.until:
                self.turn()
        except Exception as e:  # a party that breaks is reported, not hidden
            self.error = "%s: %r" % (type(self).__name__, e)


class Stranger(Party):
    def __init__(self, until):
        super().__init__(until)
        self.udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.udp.bind((STRANGER, 0))
        self.silent = []
        self.rng = random.Random(13)

    def turn(self):
        long_text = b"x" * 30000
        for port in (wire.HOST_UDP_PORT, wire.JOINER_UDP_PORT):
            self.udp.sendto(wire.game_info(long_text, long_text, b"", b""), (HOST, port))
            for kind in range(256):
                junk = bytes([kind]) + bytes(self.rng.randrange(256) for _ in range(self.rng.randrange(40)))
                self.udp.sendto(junk, (HOST, port))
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


class Joiner(Party):
    """Joins, is listed, leaves, and joins again."""

    def __init__(self, until):
        super().__init__(until)
        self.tried = self.worked = 0

    def turn(self):
        self.tried += 1
        s = connect(JOINER)
        try:
            if receive(s, 1, 3) != bytes([wire.WELCOME]):
                return
            name = b"Honest%d" % self.tried
            s.sendall(wire.player_name(name))
            want = wire.player_list([b"Player", name])
            if receive(s, len(want), 3) == want:
                self.worked += 1
            time.sleep(0.5)
        finally:
            s.close()
        time.sleep(0.5)  # the host notices the close before the next join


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


def main():
    if len(sys.argv) < 3:
        fail("usage: hostile_lan.py PROGRAM RUNDIR [SECONDS]")
    program, rundir = os.path.abspath(sys.argv[1]), sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 60.0
    screen = Screen(program, rundir)
    try:
        screen.open_game()
        time.sleep(1)
        start_rss = screen.rss_kb()
        until = time.time() + seconds
        parties = [Stranger(until), Joiner(until), Meter(until)]
        for p in parties:
            p.start()
        for p in parties:
            p.join(seconds + 30)
        end_rss = screen.rss_kb()
        alive = screen.game.poll() is None
    finally:
        code = screen.close()
    stranger, joiner, meter = parties
    growth = (end_rss - start_rss) / 1024.0
    print("hostile-lan seconds %d longest_stall_ms %.0f (%d samples) rss_growth_mb %.1f "
          "honest_joins %d/%d exit %s" % (seconds, meter.longest, meter.samples, growth,
                                           joiner.worked, joiner.tried, code))
    for p in parties:
        if p.error:
            fail(p.error)
    if not alive or code != 0:
        fail("the program did not run to the end and exit 0")
    if meter.samples == 0 or meter.longest >= MAX_STALL_MS:
        fail("the frame loop stalled %.0f ms (limit %d)" % (meter.longest, MAX_STALL_MS))
    if growth >= MAX_GROWTH_MB:
        fail("RSS grew %.1f MB (limit %d)" % (growth, MAX_GROWTH_MB))
    if joiner.tried == 0 or joiner.worked != joiner.tried:
        fail("%d of %d honest joins worked" % (joiner.worked, joiner.tried))


if __name__ == "__main__":
    main()
