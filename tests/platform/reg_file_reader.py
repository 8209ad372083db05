#!/usr/bin/env python3
"""An independent reader of registry text files for the tests: reads a user file
(HKEY_CURRENT_USER) and a machine file (HKEY_LOCAL_MACHINE), Wine's format or REGEDIT5, and
prints the ".regsnapshot" text that a scan of them is expected to save.

Usage: reg_file_reader.py USER_FILE MACHINE_FILE
"""
import re
import struct
import sys

ROOTS = ["HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE"]
C_ESCAPES = {"a": 7, "b": 8, "e": 27, "f": 12, "n": 10, "r": 13, "t": 9, "v": 11}


def unescape(text):
    """Returns (code units as a str of UTF-16 halves joined, rest after the closing quote)."""
    units = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == '"':
            raw = "".join(units).encode("utf-16-le", "surrogatepass").decode("utf-16-le", "replace")
            return raw, text[i + 1:]
        i += 1
        if c != "\\":
            units.append(c)
            continue
        e = text[i]
        i += 1
        if e in C_ESCAPES:
            units.append(chr(C_ESCAPES[e]))
        elif e == "x":
            m = re.match(r"\{([0-9a-fA-F]{1,6})\}|([0-9a-fA-F]{1,4})", text[i:])
            number = int(m.group(1) or m.group(2), 16)
            i += m.end()
            if number > 0xFFFF:
                number -= 0x10000
                units += [chr(0xD800 + (number >> 10)), chr(0xDC00 + (number & 0x3FF))]
            else:
                units.append(chr(number))
        elif e in "01234567":
            m = re.match(r"[0-7]{0,2}", text[i:])
            units.append(chr(int(e + m.group(0), 8)))
            i += m.end()
        else:
            units.append(e)
    raise ValueError("unterminated text")


def quoted(text):
    if not text.startswith('"'):
        raise ValueError("no quote")
    return unescape(text[1:])


def parse_data(data):
    """(type, bytes) of the text after '='."""
    data = data.strip()
    if data.startswith('"'):
        value, rest = quoted(data)
        if rest.strip():
            raise ValueError("text after string")
        return 1, value.encode() + b"\0"
    m = re.fullmatch(r"dword:([0-9a-fA-F]{1,8})", data)
    if m:
        return 4, struct.pack("<I", int(m.group(1), 16))
    m = re.fullmatch(r'str\(([0-9a-fA-F]+)\):(".*)', data)
    if m:
        value, rest = quoted(m.group(2))
        if rest.strip():
            raise ValueError("text after string")
        return int(m.group(1), 16), value.encode() + b"\0"
    m = re.fullmatch(r"hex(?:\(([0-9a-fA-F]+)\))?:(.*)", data)
    if not m:
        raise ValueError("unknown data")
    kind = int(m.group(1), 16) if m.group(1) else 3
    pairs = [p.strip() for p in m.group(2).split(",") if p.strip()]
    raw = bytes(int(p, 16) for p in pairs)
    if kind in (1, 2, 7):
        raw = raw.decode("utf-16-le", "replace").encode()
    return kind, raw


def format_value(kind, raw):
    if kind in (1, 2):
        return raw.decode("utf-8", "surrogateescape").rstrip("\0")
    if kind == 3:
        return "".join("%02x " % b for b in raw[:16]) + ("..." if len(raw) > 16 else "")
    if kind == 4:
        if len(raw) < 4:
            return ""
        n = struct.unpack("<I", raw[:4])[0]
        return "%d (0x%x)" % (n, n)
    if kind == 7:
        parts = []
        for part in raw.decode().split("\0"):
            if not part:
                break
            parts.append(part)
        return " | ".join(parts)
    if kind == 11:
        return str(struct.unpack("<Q", raw[:8])[0]) if len(raw) >= 8 else ""
    return "(type=%d, %d bytes)" % (kind, len(raw))


def read_file(path, root, keys):
    data = open(path, "rb").read()
    if data.startswith(b"\xff\xfe"):
        text = data[2:].decode("utf-16-le")
    else:
        text = data.decode("utf-8-sig", "surrogateescape")
    text = re.sub(r"\\[ \t\r]*\n[ \t]*", "", text)
    lines = [line.strip() for line in text.split("\n")]
    lines = [line for line in lines if line]
    wine = lines[0] == "WINE REGISTRY Version 2"
    current = None
    for line in lines[1:]:
        if line[0] in ";#":
            continue
        if line.startswith("["):
            current = None
            if wine:
                path_text = line[1:line.index("] ") if "] " in line else line.rindex("]")].replace("\\\\", "\\")
                full = root + "\\" + path_text
            else:
                full = line[1:line.rindex("]")]
                if full.split("\\")[0] != root:
                    continue
            parts = full.split("\\")
            for depth in range(1, len(parts) + 1):
                keys.setdefault("\\".join(parts[:depth]), [])
            current = keys[full]
            continue
        if current is None:
            continue
        try:
            if line.startswith("@="):
                name, data = "", line[2:]
            else:
                name, rest = quoted(line)
                if not rest.startswith("="):
                    continue
                data = rest[1:]
            kind, raw = parse_data(data)
        except (ValueError, AttributeError, IndexError):
            continue
        entry = (name, kind, format_value(kind, raw))
        for i, old in enumerate(current):
            if old[0] == name:
                current[i] = entry
                break
        else:
            current.append(entry)


def escape(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n")


def main():
    keys = {}
    for path, root in zip(sys.argv[1:3], ROOTS):
        read_file(path, root, keys)
    out = ["REGSNAPSHOT_V1"]
    for path in sorted(keys, key=lambda p: p.encode("utf-8", "surrogateescape")):
        out.append("KEY\t" + path)
        for name, kind, text in keys[path]:
            if any(c in name for c in "\t\r\n") or any(c in text for c in "\r\n"):
                out.append("VALUEX\t%s\t%d\t%s" % (escape(name), kind, escape(text)))
            else:
                out.append("VALUE\t%s\t%d\t%s" % (name, kind, text))
    sys.stdout.buffer.write(("\n".join(out) + "\n").encode("utf-8", "surrogateescape"))


if __name__ == "__main__":
    main()
