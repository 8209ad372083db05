#include "sources/clipboard_provider.h"

#include <atomic>

#include "core/logger.h"
#include "platform/atomic_file.h"
#include "platform/temp_folder.h"

namespace Tarnwell {
namespace {

constexpr const char* kClipboardFileName = "clipboard.txt";

// A name no other clipboard provider of this process uses, in the process's private temp
// folder (which only this process writes to); empty without that folder.
std::string NewClipboardFilePath() {
  static std::atomic<unsigned> counter{0};
  std::string folder = ProcessTempFolder();
  if (folder.empty()) return {};
  return folder + "/twl_clipboard_" + std::to_string(++counter) + ".txt";
}

}  // namespace

std::vector<FileInfo> ClipboardProvider::ListFiles(const SourceLocation& source, const ScanOptions&,
                                                   ProgressCallback) {
  FileInfo file;
  file.name = kClipboardFileName;
  file.relativePath = kClipboardFileName;
  file.size = static_cast<int64_t>(source.location.size());
  return {file};
}

std::string ClipboardProvider::GetFilePath(const SourceLocation& source, const std::string&) {
  std::lock_guard<std::mutex> guard(mutex_);
  if (tempFile_.empty()) tempFile_ = NewClipboardFilePath();
  if (tempFile_.empty()) {
    Logger::Instance().Warning("ClipboardProvider: no temp folder for the clipboard text");
    return {};
  }
  std::string error;
  if (!WriteFileAtomically(tempFile_, source.location, &error, 0600)) {
    Logger::Instance().Warning("ClipboardProvider: cannot write " + tempFile_ + ": " + error);
    return {};
  }
  return tempFile_;
}

}  // namespace Tarnwell
