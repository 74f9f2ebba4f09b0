"""The Talvo LAN messages, byte by byte, written from the protocol's tables
with struct only: byte 0 is the kind; the lobby messages carry raw bytes,
the in-game messages 8-bit fields as single bytes and 32-bit fields as four
bytes, most significant first, in two's complement."""
import struct

PROBE, GAME_INFO, PLAYER_NAME, PLAYER_LIST = 16, 17, 18, 19
WELCOME, BEGIN, START, READY = 20, 21, 22, 23
ARRAY_POS, POST_OF_MAN, DAMAGE, CREATE_NEW_OBJECT = 24, 25, 26, 27
CREATE_OBJ_COMPLETE, CREATE_OBJECT, MAN_VISIBLE = 29, 30, 31

GAME_PORT, HOST_UDP_PORT, JOINER_UDP_PORT = 11024, 11026, 11025
MAP_CELLS = 35  # cells a side of the map whose cells the in-game messages name


# --- discovery and lobby -------------------------------------------------------

def probe():
    return bytes([PROBE])


def game_info(host_ip, name, map_name=b"Basic Train", players=b"??/??"):
    return bytes([GAME_INFO]) + b"".join(t + b"\0" for t in (host_ip, name, map_name, players))


def parse_game_info(data):
    """The four texts of an announcement; each ends at a 0 byte or the end."""
    assert data[0] == GAME_INFO, data
    texts = data[1:].split(b"\0")
    return texts[:4] + [b""] * (4 - len(texts[:4]))


def player_name(name):
    n = len(name) % 256
    return struct.pack("BB", PLAYER_NAME, n) + name[:n]


def player_list(names):
    return bytes([PLAYER_LIST]) + b"".join(n + b"\0" for n in names)


def parse_player_list(data):
    assert data[0] == PLAYER_LIST, data
    return data[1:].split(b"\0")[:-1]


# --- in-game messages ------------------------------------------------------------

def array_pos(entries):
    """entries: (column, row, kind, owner, index) per man."""
    return bytes([ARRAY_POS]) + b"".join(struct.pack(">BBBBi", *e) for e in entries)


def parse_array_pos(data):
    assert data[0] == ARRAY_POS and (len(data) - 1) % 8 == 0, data
    return [struct.unpack_from(">BBBBi", data, 1 + 8 * k) for k in range((len(data) - 1) // 8)]


def post_of_man(entries):
    """entries: (x, y, sprite row, frame, index) per man."""
    return bytes([POST_OF_MAN]) + b"".join(
        struct.pack(">iiBBi", x, y, row & 0xFF, frame & 0xFF, i) for x, y, row, frame, i in entries)


def parse_post_of_man(data):
    assert data[0] == POST_OF_MAN and (len(data) - 1) % 14 == 0, data
    return [struct.unpack_from(">iiBBi", data, 1 + 14 * k) for k in range((len(data) - 1) // 14)]


def damage(kind, index, hit_points):
    return struct.pack(">BBii", DAMAGE, kind, index, max(hit_points, 0))


def create_new_object(kind, col, row, owner):
    return struct.pack(">BBiiB", CREATE_NEW_OBJECT, kind, col, row, owner)


def parse_create_new_object(data):
    """(kind, col, row, owner) of a message 27."""
    return struct.unpack(">BiiB", data[1:11])


def create_obj_complete(kind, index):
    return struct.pack(">BBi", CREATE_OBJ_COMPLETE, kind, index)


def create_object(kind, col, row, owner):
    return struct.pack(">BBBBB", CREATE_OBJECT, kind, col & 0xFF, row & 0xFF, owner)


def parse_create_object(data):
    assert data[0] == CREATE_OBJECT and (len(data) - 1) % 4 == 0, data
    return [struct.unpack_from(">BBBB", data, 1 + 4 * k) for k in range((len(data) - 1) // 4)]


def man_visible(index):
    return struct.pack(">Bi", MAN_VISIBLE, index)


def self_check():
    """The worked examples of the protocol."""
    assert damage(4, 1, 597) == bytes.fromhex("1A04000000010000 0255".replace(" ", ""))
    assert damage(0, 6, -2)[6:] == b"\0\0\0\0"
    assert array_pos([(3, 20, 0, 1, 6)])[1:] == bytes.fromhex("0314000100000006")
    assert array_pos([(3, 20, 1, 1, 6)])[1:] == bytes.fromhex("0314010100000006")
    assert len(game_info(b"127.0.0.1", b"Player")) == 36
    assert player_name(b"n" * 300) == bytes([18, 44]) + b"n" * 44
    assert parse_player_list(player_list([b"a", b"bc"])) == [b"a", b"bc"]
    assert parse_array_pos(array_pos([(1, 2, 0, 1, -1)])) == [(1, 2, 0, 1, -1)]
    assert parse_create_new_object(create_new_object(9, 12, 30, 1)) == (9, 12, 30, 1)


if __name__ == "__main__":
    self_check()
    print("wire: ok")
