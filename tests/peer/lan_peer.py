#!/usr/bin/env python3
"""Plays the joiner of a network game against the real program, which hosts.

The program runs under Xvfb on 127.0.0.1 and is driven through its window
with xdotool, as a player would: name, multiplayer, LAN games, open a game,
start. This peer, on 127.0.0.2, finds the game by a probe, joins over TCP,
answers the start and then plays: it receives the host's messages every
frame and checks them byte for byte, sends its own men and the other game
messages, and at the end reads the host's log.

usage: lan_peer.py PROGRAM RUNDIR
"""
import os
import re
import select
import shutil
import socket
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "desktop"))
import talvo_wire as w  # noqa: E402
from xvfb import HANG_SECONDS, OTHER_SIDE_DOT, GameWindow  # noqa: E402

HOST, PEER = "127.0.0.1", "127.0.0.2"
HOST_NAME, PEER_NAME = b"Somchai", b"Peer"
FRAME_SECONDS = 0.016    # between two of this peer's frames, as a game loop sends them
F4_ANSWER_SECONDS = 2    # a press whose random cell is taken asks for nothing: press again after this
F4_PRESSES = 5           # the last one's answer is waited for until HANG_SECONDS


def fail(text):
    print("lan_peer: FAILED: " + text)
    sys.exit(1)


def check(ok, text):
    if not ok:
        fail(text)


class Screen(GameWindow):
    """The program's window under Xvfb, clicked and typed into like a player;
    a failed xdotool command fails the test."""
    fail = staticmethod(fail)  # a timed-out wait fails the run so

    def __init__(self, program, rundir, shots):
        self.shots = shots
        self.rundir = rundir
        try:
            super().__init__(program, rundir, TALVO_LOCAL_IP=HOST)
        except OSError as e:
            fail("cannot start %s: %s" % (program, e))
        if not self.window:
            self.close()
            fail("no window appeared")
        self.until(lambda: self.menu_shown(rundir, "main"), "the main menu")  # loaded, slid in

    def go(self, i, menu):
        """Presses button i of the menu screen, then waits until `menu` has slid in."""
        self.press(i)
        self.until(lambda: self.menu_shown(self.rundir, menu), "the %s screen" % menu)

    def xdo(self, *args):
        r = self.run_xdotool(*args)
        if r.returncode != 0:
            fail("xdotool " + " ".join(args) + ": " + r.stderr)
        return r.stdout.strip()

    def type(self, text):
        self.xdo("type", "--window", self.window, "--delay", "50", text)

    def shot(self, name):
        path = os.path.join(self.shots, name)
        subprocess.run(["import", "-display", self.display, "-window", "root", path], check=False)
        return path

    def close(self):
        code, stopped = self.end()
        if not stopped:
            fail("the program did not stop on Esc")
        return code


class Stream:
    """The joiner's TCP connection, read message by message by their lengths."""

    def __init__(self):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.sock.bind((PEER, 0))
        self.sock.settimeout(5)
        self.sock.connect((HOST, w.GAME_PORT))
        self.buf = b""

    def send(self, data):
        self.sock.sendall(data)

    def _length(self):
        b = self.buf
        if not b:
            return 0
        if b[0] == w.PLAYER_LIST:
            ends = [i for i in range(1, len(b)) if b[i] == 0]
            return ends[1] + 1 if len(ends) >= 2 else 0
        return {w.WELCOME: 1, w.BEGIN: 1, w.START: 1, w.CREATE_NEW_OBJECT: 11,
                w.CREATE_OBJ_COMPLETE: 6}.get(b[0], -1)

    def next(self, timeout=HANG_SECONDS):
        end = time.time() + timeout
        while True:
            n = self._length()
            check(n >= 0, "the host sent a message of kind %d" % self.buf[0] if self.buf else "")
            if 0 < n <= len(self.buf):
                message, self.buf = self.buf[:n], self.buf[n:]
                return message
            check(time.time() < end, "no whole message from the host")
            try:
                chunk = self.sock.recv(4096)
            except socket.timeout:
                continue
            check(chunk, "the host closed the connection")
            self.buf += chunk

    def taken(self):
        """Whether the host has read every byte sent on this connection: none
        waits at this end to go or to be acknowledged, none at the host's end
        to be read (the queues /proc/net/tcp shows for the two ends)."""
        here, there = self.sock.getsockname(), self.sock.getpeername()
        queues = tcp_queues()
        return queues.get((here, there), (1, 1))[0] == 0 and queues.get((there, here), (1, 1))[1] == 0


def tcp_queues():
    """Each IPv4 stream connection's (bytes to send or be acknowledged, bytes
    to be read) by its ((local address, port), (remote address, port))."""
    def endpoint(field):
        address, port = field.split(":")
        return socket.inet_ntoa(int(address, 16).to_bytes(4, "little")), int(port, 16)

    queues = {}
    with open("/proc/net/tcp") as f:
        for line in f.readlines()[1:]:
            fields = line.split()
            send, read = (int(q, 16) for q in fields[4].split(":"))
            queues[(endpoint(fields[1]), endpoint(fields[2]))] = (send, read)
    return queues


class Datagrams:
    """The joiner's UDP port 11025, where the host's game datagrams arrive."""

    def __init__(self):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.sock.bind((PEER, w.JOINER_UDP_PORT))

    def send(self, data):
        self.sock.sendto(data, (HOST, w.HOST_UDP_PORT))

    def receive(self, kinds, timeout=HANG_SECONDS, required=True):
        end = time.time() + timeout
        while time.time() < end:
            ready, _, _ = select.select([self.sock], [], [], 0.1)
            if not ready:
                continue
            data, sender = self.sock.recvfrom(65536)
            if data and data[0] in kinds:
                return data, sender
        if required:
            fail("no datagram of kinds %s from the host" % (kinds,))
        return None


# The host's start men, as the start map places them: (column, row, kind, owner, index).
HOST_CELLS = [(6, 8, 0, 0, 0), (6, 9, 1, 0, 2), (7, 8, 0, 0, 1), (7, 9, 1, 0, 3)]
HOST_POSITIONS = [(240, 320, 0), (280, 320, 1), (240, 360, 2), (280, 360, 3)]  # x, y, index
PEER_MEN = [(23, 23, 0, 4), (24, 23, 0, 5), (23, 22, 1, 6), (24, 22, 1, 7)]  # col, row, kind, index


def open_game(screen):
    """Each button pressed once the screen before has slid in whole. The
    lobby's sliding in ends the step that opens the game: the program takes
    its next datagram or connection as the host in its lobby."""
    screen.go(2, "name")
    screen.click(360, 80, 0)         # into the name edit
    for _ in range(6):
        screen.key("BackSpace")
    screen.type(HOST_NAME.decode())
    screen.go(1, "main")             # back to the main menu
    screen.go(1, "multiplayer")
    screen.go(1, "lan")              # LAN games
    screen.go(0, "host setup")
    screen.go(0, "lobby")            # open the game


def find_and_join(udp):
    sent = time.time()
    udp.send(w.probe())
    info, sender = udp.receive([w.GAME_INFO])
    waited = time.time() - sent
    # The program counts whole milliseconds: 1000 of them may be 999.x here.
    check(waited >= 0.998, "the answer came after %.3f s, not a second" % waited)
    check(sender == (HOST, w.HOST_UDP_PORT), "answer from %s" % (sender,))
    check(info == w.game_info(HOST.encode(), HOST_NAME), "announcement %r" % info)
    tcp = Stream()
    check(tcp.next() == bytes([w.WELCOME]), "no welcome")
    tcp.send(w.player_name(PEER_NAME))
    names = w.parse_player_list(tcp.next())
    check(names == [HOST_NAME, PEER_NAME], "player list %r" % names)
    return tcp


def start(screen, tcp):
    screen.click(100, 40 + 33, 0)    # the lobby's start button
    check(tcp.next() == bytes([w.START]), "no start")
    tcp.send(bytes([w.READY]))
    check(tcp.next() == bytes([w.BEGIN]), "no begin")


def check_host_frames(udp):
    cells, _ = udp.receive([w.ARRAY_POS])
    check(cells == w.array_pos(HOST_CELLS), "the host's first cells %s" % cells.hex())
    check(len(cells) == 33, "cells of %d bytes" % len(cells))
    posts = w.parse_post_of_man(udp.receive([w.POST_OF_MAN])[0])
    check([(x, y, i) for x, y, _, _, i in posts] == HOST_POSITIONS, "positions %r" % posts)
    check(all(row == 0 and frame < 20 for _, _, row, frame, _ in posts), "rows and frames %r" % posts)


def send_own_frame(udp, step):
    """Worker 4 walks west two pixels a frame; the others stand. Returns the cells sent."""
    cells, posts = [], []
    for col, row, kind, index in PEER_MEN:
        x, y = col * 40, row * 40
        if index == 4:
            x -= 2 * step
        cells.append((x // 40, y // 40, kind, 1, index))
        posts.append((x, y, 0, step % 8, index))
    cells.sort(key=lambda c: (c[0], c[1]))  # column by column
    udp.send(w.array_pos(cells))
    udp.send(w.post_of_man(posts))
    return cells


def cells_once_changed(udp):
    """The host's first cells that differ from its start men's."""
    end = time.time() + HANG_SECONDS
    while True:
        cells = w.parse_array_pos(udp.receive([w.ARRAY_POS])[0])
        if cells != HOST_CELLS or time.time() > end:
            return cells


def play(screen, udp, tcp):
    for step in range(60):
        cells = send_own_frame(udp, step)
        time.sleep(FRAME_SECONDS)
    # The host has applied our last cells once its mini-map shows worker 4 on
    # his last cell; the frame that did so wrote the cells line of the log.
    walker = next(c for c in cells if c[4] == 4)
    screen.until(lambda: screen.shows_dot(screen.rundir, walker[0], walker[1], OTHER_SIDE_DOT),
                 "our worker 4 on the host's mini-map")
    screen.shot("host-sees-peer.png")
    # Hostile bytes first: the host goes on.
    for junk in (bytes([24, 200, 5, 0, 1, 0, 0, 0, 4]), bytes([26, 0, 0]), w.man_visible(-1),
                 bytes([25, 1]), bytes([30, 4, 20, 20, 1]), w.damage(0, 1000, 0), bytes([99])):
        udp.send(junk)
    tcp.send(w.create_new_object(4, 16, 14, 1))      # a hut of ours at (16, 14): host hut 2
    tcp.send(w.create_obj_complete(4, 2)[:3])        # half of its completion, read alone...
    screen.until(tcp.taken, "the host's read of half a completion")
    tcp.send(w.create_obj_complete(4, 2)[3:])        # ...and the rest
    tcp.send(w.create_obj_complete(2, 5))            # no lumber house 5: logged
    udp.send(w.create_object(0, 20, 20, 1))          # a worker of ours: man 8
    udp.send(w.man_visible(9))                       # no man 9: logged
    udp.send(w.damage(0, 0, 0))                      # the host's worker 0 falls
    # The host's men stand still: its cells change only when it has taken
    # in the blow, and every datagram sent before it.
    cells = cells_once_changed(udp)
    check(cells == [c for c in HOST_CELLS if c[4] != 0], "cells after the fall %r" % cells)
    request = []
    for press in range(F4_PRESSES):                 # a random cell that is taken makes nothing
        screen.key("F4")                             # the host makes a worker and asks us for him
        wait = HANG_SECONDS if press == F4_PRESSES - 1 else F4_ANSWER_SECONDS
        got = udp.receive([w.CREATE_OBJECT], wait, required=False)
        if got:
            request = w.parse_create_object(got[0])
            break
    check(len(request) == 1 and request[0][0] == 0 and request[0][3] == 0
          and request[0][1] < 35 and request[0][2] < 35, "F4 request %r" % request)
    _, col, row, _ = request[0]
    cells = w.parse_array_pos(udp.receive([w.ARRAY_POS])[0])
    check((col, row, 0, 0, 9) in cells, "the F4 worker is not man 9 in the host's cells %r" % cells)
    screen.until(tcp.taken, "the host's read of our stream")  # its log holds what the stream caused
    screen.shot("host-game.png")


def check_log(rundir):
    with open(os.path.join(rundir, "log.txt"), "rb") as f:
        lines = f.read().decode("ascii").split("\r\n")
    # The cells lines, written when their figures change, a repeated one with its count.
    received = [l.rsplit(" (x", 1)[0] for l in lines if re.fullmatch(r"\d+ Receive = \d+( \(x\d+\))?", l)]
    check("4 Receive = 4" in received, "no full cells line in %r" % received[:5])
    check("0 Receive = 1" in received, "the bad cells entry was not logged as skipped")
    check("Error At DecodeWhenCreateObjComplete5" in lines, "no completion error in the log")
    check("Error Decode Man Visible" in lines, "no man visible error in the log")


def main():
    program, rundir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for tool in ("Xvfb", "xdotool", "import"):
        check(shutil.which(tool), tool + " missing")
    w.self_check()
    shots = os.path.join(rundir, "..", "lan-peer")
    os.makedirs(shots, exist_ok=True)
    log = os.path.join(rundir, "log.txt")
    if os.path.exists(log):
        os.remove(log)
    udp = Datagrams()
    screen = Screen(program, rundir, shots)
    try:
        open_game(screen)
        tcp = find_and_join(udp)
        start(screen, tcp)
        check_host_frames(udp)
        play(screen, udp, tcp)
    finally:
        code = screen.close()
    check(code == 0, "exit code %s" % code)
    check_log(rundir)
    print("lan_peer: ok (screenshots in %s)" % os.path.abspath(shots))


if __name__ == "__main__":
    main()
