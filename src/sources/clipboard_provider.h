#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "records/source_provider.h"

namespace Tarnwell {

// The provider of clipboard sources (type CLIPBOARD): the text captured when the source was
// added, carried in `location`, shown as the single file "clipboard.txt". Each provider
// writes the text to a temp file of its own ("twl_clipboard_<n>.txt" in the process's
// private temp folder), so two clipboard sources never share one file. The file outlives
// the provider (a viewer may still read it) and goes with the process's temp folder.
class ClipboardProvider : public ISourceProvider {
 public:
  // Exactly one entry: name and relativePath "clipboard.txt", size the byte length of
  // source.location, every other field empty or 0. options and progress are not used.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // Replaces the provider's temp file atomically with the bytes of source.location,
  // unchanged, and returns its path, whatever relativePath is. Empty (after a warning) when
  // the file cannot be written. Safe to call from several threads at once.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "ClipboardProvider"; }

 private:
  std::mutex mutex_;      // serialises the writes; guards tempFile_
  std::string tempFile_;  // chosen by the first GetFilePath, then kept
};

}  // namespace Tarnwell
