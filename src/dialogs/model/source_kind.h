#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace Tarnwell {

// The twelve kinds a row of the source input panel can take, in the order of its type
// choice: a kind's value is its item index there.
enum class SourceKind : int {
  Local = 0,
  GitHub = 1,
  Git = 2,
  Ftp = 3,
  ArchiveFile = 4,
  WebUrl = 5,
  Clipboard = 6,
  S3Bucket = 7,
  WebDav = 8,
  Svn = 9,
  Dropbox = 10,
  OneDrive = 11,
};

inline constexpr size_t kSourceKindCount = 12;

// How a row looks once the user has chosen its kind.
struct SourceKindSetup {
  const char* itemText;     // the type choice's item
  const char* hint;         // grey placeholder of the path box
  const char* buttonLabel;  // "Browse..." or "Configure..."
  bool buttonEnabled;
  bool pathEnabled;
  bool showsBranchLine;  // the Git branch line under the row
};

// The set-up of kind.
const SourceKindSetup& SetupOf(SourceKind kind);

// The type choice's items, in kind order.
std::array<const char*, kSourceKindCount> SourceKindItemTexts();

// The kind a row shows for a source of this SourceType: 1 and 2 GitHub, 3 Git, 4 and 5 FTP,
// 6 to 13 their own kinds, anything else (0, 14, unknown values) Local.
SourceKind KindOfSourceType(int32_t type);

// The kind at a type choice selection; no selection (or one out of range) counts as Local.
SourceKind KindAtChoiceIndex(int selection);

}  // namespace Tarnwell
