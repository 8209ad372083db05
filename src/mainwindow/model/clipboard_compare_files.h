#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Tarnwell {

// The two texts of a clipboard comparison, as "twl_clipboard_A.txt" and "twl_clipboard_B.txt"
// (mode 0600, exactly the texts' bytes) in a folder of their own (mode 0700) inside the
// process's private temp folder. The folder and both files go when the object does, so the
// viewer reads them only while the command holds it.
class ClipboardCompareFiles {
 public:
  // Writes both files; null, with the reason in error, when the folder or a file could not be
  // made (then nothing of it remains).
  static std::unique_ptr<ClipboardCompareFiles> Write(std::string_view textA, std::string_view textB,
                                                      std::string& error);
  ~ClipboardCompareFiles();
  ClipboardCompareFiles(const ClipboardCompareFiles&) = delete;
  ClipboardCompareFiles& operator=(const ClipboardCompareFiles&) = delete;

  const std::string& Folder() const { return folder; }
  const std::string& PathA() const { return pathA; }
  const std::string& PathB() const { return pathB; }

 private:
  explicit ClipboardCompareFiles(std::string folderPath);

  std::string folder;
  std::string pathA;
  std::string pathB;
};

// A pane's text as the comparison takes it: CR LF and lone CR become LF, as a pasted text
// from another system would otherwise keep them.
std::string ClipboardPaneText(std::string_view text);

inline constexpr std::string_view kClipboardDialogTitle = "Compare Clipboard Text";
inline constexpr std::string_view kClipboardDialogPrompt = "Paste text into each panel, then click Compare:";
inline constexpr std::string_view kClipboardCaption = "Compare Clipboard";
inline constexpr std::string_view kClipboardBothEmpty = "Both panels are empty - nothing to compare.";
inline constexpr std::string_view kClipboardLabelA = "Clipboard A";
inline constexpr std::string_view kClipboardLabelB = "Clipboard B";
inline constexpr std::string_view kClipboardFileName = "clipboard_compare.txt";

// The box shown when the texts could not be written.
std::string ClipboardWriteFailedMessage(const std::string& error);

}  // namespace Tarnwell
