#pragma once
#include <atomic>
#include <string>

namespace Tarnwell {

// Copies the regular file source to destination, byte for byte. The bytes go to a temp name
// in the destination's folder, which takes the source's permission bits and is then renamed
// onto destination, so readers never see a partial file and a failed copy leaves the old
// destination intact. With replace false an existing destination is never replaced (the
// final step fails instead). Symbolic links at destination are replaced, not followed.
// False on failure, with *error (when given) saying which step failed and why. A cancel flag
// (when given) that turns non-zero is seen between blocks and before the final rename: the copy
// then removes its temp file and fails, leaving destination as it was.
bool CopyFileAtomically(const std::string& source, const std::string& destination, bool replace,
                        std::string* error = nullptr, const std::atomic<char>* cancel = nullptr);

// Renames the file from to to, never replacing an existing to: a name that exists fails with
// EEXIST and both files stay as they were. On a file system without RENAME_NOREPLACE the
// name is linked and the old one unlinked, which refuses an existing name as well. False on
// failure, with *error (when given) saying why.
bool RenameNoReplace(const std::string& from, const std::string& to, std::string* error = nullptr);

}  // namespace Tarnwell
