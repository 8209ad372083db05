#pragma once
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "sources/snapshot.h"

namespace Tarnwell {

// The ".twlsnap" text: "TWLSNAP\t1", the header lines "name", "source", "taken" and
// "hashes" (key, tab, value), "---", then one line per entry: path, size, mtime, "1" for a
// folder or "0", hash, separated by tabs. Values are neither escaped nor quoted.

inline constexpr const char* kSnapshotExtension = ".twlsnap";

// True when text can stand in a snapshot line: it holds no tab and no line feed.
bool IsRepresentableInSnapshot(std::string_view text);

// The file name of a saved snapshot: the name with every byte other than an ASCII letter,
// digit, '_' or '-' replaced by '_', '_', the local time of taken as "%Y%m%d_%H%M%S", and
// ".twlsnap".
std::string SnapshotFileName(const Snapshot& snapshot);

// The file text of snapshot. Entries whose path is not representable are left out and
// their paths appended to *leftOut (when given). The name and source are written as they
// are: the caller checks them first.
std::string FormatSnapshotText(const Snapshot& snapshot, std::vector<std::string>* leftOut = nullptr);

// Reads a snapshot text. The first line is skipped unread; header lines up to "---" set
// the fields they name (others are ignored); every non-empty line after it is an entry,
// missing fields keeping their defaults. A trailing carriage return is dropped from every
// line. A taken, size or mtime field that is not a number throws std::invalid_argument, one
// out of range std::out_of_range; origin names the text in the message.
Snapshot ParseSnapshotText(std::istream& text, const std::string& origin);

}  // namespace Tarnwell
