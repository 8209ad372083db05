#pragma once
#include <map>
#include <string>
#include <vector>

#include "records/source_location.h"
#include "support/private_user_folders.h"

namespace Tarnwell::TestKit {

// 2024-01-01 00:00:00 UTC, the time every fixture file gets.
inline constexpr long long kFixtureTime = 1704067200;

// Writes each relative path -> content below root, stamped with kFixtureTime.
void MakeTree(const std::string& root, const std::map<std::string, std::string>& files);

// One way of packing a folder with a real tool.
struct ArchiveFormat {
  std::string extension;  // "zip", "tar.gz", ...
  std::string command;    // run inside the folder; {out} is the archive path, * the contents
};

// zip, 7z, tar with gzip / xz / zstd, bsdtar pax and bzip2.
const std::vector<ArchiveFormat>& ArchiveFormats();

// Packs the contents of folder into out; fails the test when the tool fails.
void PackFolder(const ArchiveFormat& format, const std::string& folder, const std::string& out);

// Writes a tar with Python's tarfile, which keeps names, links and modes exactly as given.
// `members` is a Python list of expressions each giving (TarInfo, data or None):
// f(name, data=b'', mode=0o644, uid=0), link(name, target, kind) and node(name, kind) for a
// device or FIFO (kind tarfile.CHRTYPE, BLKTYPE, FIFOTYPE).
void MakeRawTar(const std::string& out, const std::string& members);

// Runs a fixed command line and fails the test when it does not exit with 0.
void RunOrFail(const std::string& commandLine);

// The archive source of the archive at path, opened with password (empty: none).
SourceLocation ArchiveSource(const std::string& path, const std::string& password = "");

}  // namespace Tarnwell::TestKit
