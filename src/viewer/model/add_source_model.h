#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "records/source_location.h"

namespace Tarnwell {

// What the "Add/Edit Source" dialog of a bookmark offers and returns, without a window.

// The "Type:" choice: seven labels, each standing for one SourceType.
struct AddSourceKind {
  const char* label;
  int32_t type;
};
const std::vector<AddSourceKind>& AddSourceKinds();
// The choice entry that shows type; 0 ("Local Directory") when no entry stands for it.
int AddSourceChoiceIndexOf(int32_t type);
// The kind after the user picked entry index: that entry's type, or current for an index
// outside the seven.
int32_t AddSourceTypeAfterChoice(int index, int32_t current);

// The browse button and the location field's hint for a kind.
struct AddSourceBrowseState {
  bool enabled = false;
  std::string label;  // "Browse..." or "Configure..."
  std::string hint;   // empty: no hint
};
AddSourceBrowseState AddSourceBrowseStateOf(int32_t type);

// What the browse button opens for a kind.
enum class AddSourceBrowse { None, Folder, GitFolder, FtpDialog, ArchiveFile };
AddSourceBrowse AddSourceBrowseOf(int32_t type);

inline constexpr const char* kAddSourceTitle = "Add/Edit Source";
inline constexpr const char* kChooseDirectoryTitle = "Choose Directory";
inline constexpr const char* kChooseGitRepositoryTitle = "Choose Git Repository";
inline constexpr const char* kChooseArchiveTitle = "Choose Archive File";
inline constexpr const char* kAddSourceArchiveWildcard =
    "Archives (*.zip;*.7z;*.tar;*.rar;*.gz;*.bz2;*.xz)|*.zip;*.7z;*.tar;*.rar;*.gz;*.bz2;*.xz|All files (*.*)|*.*";
// The six lines below the fields, one example per kind.
std::string AddSourceExamplesText();

// What the dialog holds when OK is pressed.
struct AddSourceEntries {
  SourceLocation initial;     // the source the dialog was opened on
  int32_t sourceType = 0;     // the kind chosen (or kept from initial)
  SourceLocation configured;  // the FTP connection dialog's last confirmed record; kind 0 until then
  std::string location;       // the fields' texts, UTF-8
  std::string displayName;
};

// The source the dialog returns. An FTP or SFTP kind with a confirmed connection record gives
// that record whole. Otherwise kind, location and display name (the location when the name is
// empty) are the entries'; a source of a new kind has every other member at its default, while
// an edited source of the same kind keeps what the dialog does not show (FTP settings, Git
// reference kind, credentials), except the repository fields of an address the user changed.
SourceLocation AddSourceResult(const AddSourceEntries& entries);

}  // namespace Tarnwell
