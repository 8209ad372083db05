#!/usr/bin/python3
"""Delimited tables written and read by Python's csv module, the oracle of the CSV tests.

  csv_tables.py write FOLDER DELIMITER   writes one.csv and two.csv into FOLDER
  csv_tables.py read FILE DELIMITER      prints the file's rows as JSON
  csv_tables.py pair FILE1 FILE2 DELIM   prints the row counts of pairing the files' rows by
                                         position, columns paired by header name
DELIMITER is one character; "tab" stands for a TAB.
"""
import csv
import json
import random
import sys

TRICKY = ["plain", "with, comma", "semi;colon", "tab\there", "bar|pipe", 'say "hi"', '"', "two\nlines",
          "crlf\r\ninside", "  padded  ", "", "ünïcødé", "1.5", "1e3", "=SUM(A1)"]


def delimiter_of(name):
    return "\t" if name == "tab" else name


def read_rows(path, delimiter):
    with open(path, newline="", encoding="utf-8") as f:
        return [row for row in csv.reader(f, delimiter=delimiter) if row]


def write(folder, delimiter):
    rng = random.Random(41)
    header = ["id", "name", "note", "amount"]
    rows1 = [[str(i)] + [rng.choice(TRICKY) for _ in header[1:]] for i in range(40)]
    rows2 = [list(row) for row in rows1[:37]]
    for i in range(0, 37, 5):
        rows2[i][rng.randrange(1, 4)] = rng.choice(TRICKY) + "!"
    rows2[8].append("extra cell")
    rows2 += [[str(100 + i), "new", "two\nlines", ""] for i in range(6)]
    for name, rows in (("one.csv", rows1), ("two.csv", rows2)):
        with open(f"{folder}/{name}", "w", newline="", encoding="utf-8") as f:
            writer = csv.writer(f, delimiter=delimiter)
            writer.writerow(header)
            writer.writerows(rows)


def pair(path1, path2, delimiter):
    table1, table2 = read_rows(path1, delimiter), read_rows(path2, delimiter)
    headers1, rows1 = table1[0], table1[1:]
    headers2, rows2 = table2[0], table2[1:]
    index2 = {name: i for i, name in enumerate(headers2)}
    columns = {i: index2[name] for i, name in enumerate(headers1) if name in index2}
    paired2 = set(columns.values())
    counts = {"identical": 0, "different": 0, "only1": 0, "only2": 0}
    for i in range(max(len(rows1), len(rows2))):
        if i >= len(rows2):
            counts["only1"] += 1
        elif i >= len(rows1):
            counts["only2"] += 1
        else:
            one, two = rows1[i], rows2[i]
            marked = any(one[a] != two[b] for a, b in columns.items() if a < len(one) and b < len(two))
            marked = marked or any(c not in columns for c in range(len(one)))
            marked = marked or any(c not in paired2 for c in range(len(two)))
            counts["different" if marked else "identical"] += 1
    return counts


def main():
    command = sys.argv[1]
    if command == "write":
        write(sys.argv[2], delimiter_of(sys.argv[3]))
    elif command == "read":
        print(json.dumps(read_rows(sys.argv[2], delimiter_of(sys.argv[3]))))
    elif command == "pair":
        print(json.dumps(pair(sys.argv[2], sys.argv[3], delimiter_of(sys.argv[4]))))


main()
