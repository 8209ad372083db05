#include "sources/archive_file_provider.h"

#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "platform/file_time.h"
#include "platform/path_checks.h"
#include "sources/archive_reader.h"
#include "sources/filter_rules.h"

namespace Tarnwell {

namespace fs = std::filesystem;

namespace {

std::string Refuse(const std::string& why) {
  Logger::Instance().Warning("ArchiveFileProvider: GetFilePath: " + why);
  return {};
}

}  // namespace

std::vector<FileInfo> ArchiveFileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                     ProgressCallback progress) {
  if (source.type != ARCHIVE_FILE) return {};
  if (progress) progress("Opening archive: " + source.location, 10);
  ArchiveReader reader;
  if (!reader.Open(source.location, archivePassword_)) {
    if (progress) progress("Failed to open archive: " + reader.LastError(), 0);
    return {};
  }
  std::vector<ArchiveEntryInfo> entries = reader.ListEntries();
  if (progress) progress("Reading archive entries...", 30);
  CompiledFilterRules rules(options.filters);
  std::vector<FileInfo> files;
  for (const ArchiveEntryInfo& entry : entries) {
    if (entry.isDirectory || !rules.Passes(entry.path)) continue;
    FileInfo file;
    file.name = entry.name;
    file.relativePath = entry.path;
    file.size = entry.size;
    file.lastWriteTime = FileTimeFromUnix(entry.mtime);
    files.push_back(std::move(file));
  }
  if (progress) progress("Found " + std::to_string(files.size()) + " files in archive", 100);
  return files;
}

std::string ArchiveFileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  std::string folder = tempDir_.Path();
  if (folder.empty()) return Refuse("EnsureTempDir failed");
  if (relativePath.empty()) return Refuse("empty path blocked");
  if (IsRootedPath(relativePath)) return Refuse("absolute archive path blocked");
  if (HasParentComponent(relativePath)) return Refuse("traversal path blocked");

  std::string target = JoinPath(folder, relativePath);
  if (fs::is_regular_file(fs::symlink_status(target))) return target;  // extracted by an earlier call

  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  if (ec) return Refuse("mkdir failed: " + ec.message());
  ArchiveReader reader;
  if (!reader.Open(source.location, archivePassword_)) return Refuse("Open failed: " + reader.LastError());
  if (!reader.ExtractToFile(relativePath, target)) return Refuse("ExtractToFile failed: " + reader.LastError());
  return target;
}

}  // namespace Tarnwell
