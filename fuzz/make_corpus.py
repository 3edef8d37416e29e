#!/usr/bin/env python3
"""Writes the seed corpus of every fuzzing target and the reproducers of faults found before,
into fuzz/corpus/<target>/. Run it again after changing the file formats; the test suite replays
what it wrote."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
CORPUS = os.path.join(HERE, "corpus")

INT, FLOAT, BOOL, STRING, BYTES, ABSENT, ARRAY = range(1, 8)
MAGIC = bytes([0x89]) + b"OMBREC" + bytes([0x1A])


def put(name, target, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def record(type_tag, payload):
    head = MAGIC + struct.pack("<HHB", 1, 0, len(type_tag)) + type_tag.encode()
    head += struct.pack("<I", len(payload)) + payload
    return head + struct.pack("<I", zlib.crc32(head) & 0xFFFFFFFF)


def v_int(n):
    return bytes([INT]) + struct.pack("<i", n)


def v_float(x):
    return bytes([FLOAT]) + struct.pack("<f", x)


def v_string(s):
    b = s.encode() if isinstance(s, str) else s
    return bytes([STRING]) + struct.pack("<I", len(b)) + b


def v_bytes(b):
    return bytes([BYTES]) + struct.pack("<I", len(b)) + b


def v_array(values):
    return bytes([ARRAY]) + struct.pack("<I", len(values)) + b"".join(values)


def png(width, height, rgba=(200, 60, 40, 255)):
    """A plain RGBA picture, rows filtered with None, compressed hard (so huge sides stay small)."""
    row = b"\x00" + bytes(rgba) * width
    raw = zlib.compress(row * height, 9)

    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", raw) + chunk(b"IEND", b"")


def match(names, field=None, photos=None, active=0, winner=0, board="Standard", mode=0):
    n = len(names)
    field = field or [0] * n
    photos = photos or [None] * n
    payload = v_array([v_string(s) for s in names])
    for channel in (0.9, 0.5, 0.1, 1.0):
        payload += v_array([v_float(channel)] * n)
    payload += v_array([bytes([ABSENT]) if p is None else v_bytes(p) for p in photos])
    payload += v_array([v_int(f) for f in field])
    payload += v_int(active) + v_int(winner) + v_string(board) + v_int(mode)
    return record("GameData", payload)


def saved_match():
    put("seed-two-players", "saved_match", match(["Ann", "Bob"], [3, 1], active=1))
    put("seed-photo", "saved_match", match(["Zoe", "Kuba"], photos=[png(16, 16), None]))
    put("seed-mode1-finished", "saved_match",
        match(["Ann", "Bob", "Cy"], [44, 7, 2], active=1, winner=0, mode=1))
    put("edge-twelve-players", "saved_match", match([f"P{i}" for i in range(12)]))
    put("edge-sixteen-letters", "saved_match", match(["Abcdefghijklmnop", "Żółwiczek Ąęćńśź"]))
    put("edge-photo-1024", "saved_match", match(["Ann"], photos=[png(1024, 1024)]))
    # The faults found before, each as the file that showed it.
    put("repro-thirteen-players", "saved_match", match([f"P{i}" for i in range(13)]))
    put("repro-2000-players", "saved_match", match([f"P{i}" for i in range(2000)]))
    put("repro-count-100000-players", "saved_match",
        record("GameData", bytes([ARRAY]) + struct.pack("<I", 100000) + v_string("x") * 16))
    put("repro-seventeen-letters", "saved_match", match(["Abcdefghijklmnopq"]))
    put("repro-long-name", "saved_match", match(["x" * 100000]))
    put("repro-photo-1025", "saved_match", match(["Ann"], photos=[png(1025, 1025)]))
    put("repro-photos-4096", "saved_match",
        match(["Ann", "Bob"], photos=[png(4096, 4096), png(4096, 4096)]))
    put("repro-mode-7", "saved_match", match(["Ann", "Bob"], mode=7))
    put("repro-mode0-finished", "saved_match", match(["Ann", "Bob"], [44, 1], mode=0))
    put("repro-winner-not-finished", "saved_match", match(["Ann", "Bob"], [44, 1], winner=1, mode=1))
    put("repro-control-characters", "saved_match", match(["\x1b]0;owned\x07", "\x1b[2J"]))


def options():
    def table(entries):
        return record("Options", v_array([v_array([v_string(k), bytes([BOOL, v])]) for k, v in entries]))

    put("seed-two", "options", table([("audio_muted", 1), ("game_rated", 0)]))
    put("seed-empty", "options", table([]))
    put("seed-levels", "options",
        record("Options", v_array([v_array([v_string("audio_muted"), bytes([BOOL, 0])])])
               + v_array([v_array([v_string("music_volume"), v_float(0.6)])])))
    put("repro-huge-count", "options", record("Options", bytes([ARRAY]) + struct.pack("<I", 0xFFFFFFFF)))
    put("repro-entry-of-three", "options",
        record("Options", v_array([v_array([v_string("a"), bytes([BOOL, 1]), v_int(3)])])))
    put("repro-not-a-record", "options", b"audio_muted=1\n")


def nested(depth, tag="a"):
    return ("<%s>" % tag) * depth + ("</%s>" % tag) * depth


def xml_targets():
    with open(os.path.join(ROOT, "assets", "dictionary.xml"), "rb") as f:
        put("seed-dictionary", "dictionary", f.read())
    put("seed-small", "dictionary",
        b'<dictionary><English><phrase name="Done">Done <b>now</b></phrase></English>'
        b'<Polish><phrase name="Done">Gotowe</phrase></Polish></dictionary>')
    put("repro-broken", "dictionary", b'<dictionary><English><phrase name="Done">Done</English>')
    put("repro-nested-50000", "dictionary", ("<dictionary>" + nested(50000) + "</dictionary>").encode())
    put("edge-nested-64", "dictionary", nested(64).encode())
    put("edge-nested-65", "dictionary", nested(65).encode())

    with open(os.path.join(ROOT, "assets", "boards", "standard.xml"), "rb") as f:
        put("seed-standard", "board", f.read())
    with open(os.path.join(ROOT, "assets", "boards", "family.xml"), "rb") as f:
        put("seed-family", "board", f.read())  # swap and rest fields

    def board(moving):
        fields = ['<field number="%d" x="%d" y="0"/>' % (n, n * 20) for n in range(1, 6)]
        fields[1] = ('<field number="2" x="40" y="0" kind="moving" fieldsToMove="%s" '
                     'forward="true" key="MoveA"/>' % moving)
        return ('<board name="Fuzz">\n<start x="0" y="0"/>\n' + "\n".join(fields) + "\n</board>\n").encode()

    put("seed-small-board", "board", board("2"))
    put("seed-own-texts", "board",
        ('<board name="Own">\n<start x="0" y="0"/>\n<field number="1" x="20" y="0" kind="task">'
         '<task lang="en" title="Flowers">Name three flowers!</task>'
         '<task lang="ru" title="Цветы">Назови три цветка!</task></field>\n'
         '<field number="2" x="40" y="0" kind="task"><task lang="pl" title="">Zaśpiewaj!</task>'
         '</field>\n</board>\n').encode())
    put("repro-fields-to-move-int-min", "board", board("-2147483648"))
    put("repro-fields-to-move-int-max", "board", board("2147483647"))
    put("repro-fields-to-move-minus-int-max", "board", board("-2147483647"))
    put("repro-fields-to-move-20000000", "board", board("20000000"))
    put("repro-nested-50000", "board", ('<board name="Deep">' + nested(50000) + "</board>").encode())


def png_target():
    put("seed-16", "png", png(16, 16))
    put("seed-1x1", "png", png(1, 1, (0, 0, 0, 0)))
    put("edge-1024", "png", png(1024, 1, (10, 20, 30, 255)))
    put("repro-1025", "png", png(1025, 1))
    put("repro-4096", "png", png(4096, 4096))
    put("repro-truncated", "png", png(16, 16)[:-20])
    put("repro-not-png", "png", b"GIF89a")


def utf8_target():
    put("seed-polish-russian", "utf8", "Zażółć gęślą jaźń — Дмитрий".encode())
    put("seed-ascii", "utf8", b"Ann,Bob,Cy")
    put("repro-control-characters", "utf8", b"\x1b]0;owned\x07\x1b[2J\r\x7f\xc2\x9b31m")
    put("repro-invalid", "utf8", b"\xc3\x28\xa0\xa1\xe2\x28\xa1\xf0\x90\x28\xbc\xed\xa0\x80\xff")
    put("repro-truncated-sequence", "utf8", b"abc\xe2\x82")


if __name__ == "__main__":
    saved_match()
    options()
    xml_targets()
    png_target()
    utf8_target()
