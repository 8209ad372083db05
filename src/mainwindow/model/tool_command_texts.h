/*
 * Holds the fixed captions and file-type filters of the tool window's open dialogs. Each command
 * has one caption and one filter, and the two Excel dialogs share one filter.
 */
#pragma once

namespace Tarnwell {

// What the tool window commands ask in their file and folder dialogs.

inline constexpr char kOpenPatchFileMessage[] = "Open Patch File";
// A filter string alternates description and pattern fields, split by '|', and ';' separates the
// patterns of one filter.
inline constexpr char kPatchFileWildcard[] = "Patch files (*.patch;*.diff)|*.patch;*.diff|All files (*.*)|*.*";
inline constexpr char kHexViewFileMessage[] = "Open File for Hex View";
inline constexpr char kAllFilesWildcard[] = "All files (*.*)|*.*";
inline constexpr char kTextEditorFileMessage[] = "Open File in Text Editor";
inline constexpr char kTextEditorWildcard[] = "All files (*.*)|*.*|Text files (*.txt)|*.txt";
inline constexpr char kFirstExcelFileMessage[] = "Open first Excel file";
inline constexpr char kSecondExcelFileMessage[] = "Open second Excel file";
inline constexpr char kExcelFileWildcard[] = "Excel files (*.xlsx)|*.xlsx";

}  // namespace Tarnwell
