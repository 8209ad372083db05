"""Prints the file named by argv[4] rewritten by Python's re.sub(argv[1], argv[2], ...).

argv[3] holds the flags: "i" ignores case; every run is multi-line, so ^ and $ match at each line.
Reads and writes bytes, so the comparison is byte for byte.
"""
import re
import sys

pattern, replacement, flags, path = sys.argv[1:5]
options = re.MULTILINE | (re.IGNORECASE if "i" in flags else 0)
with open(path, "rb") as source:
    text = source.read()
sys.stdout.buffer.write(re.sub(pattern.encode(), replacement.encode(), text, flags=options))
