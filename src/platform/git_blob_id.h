#pragma once
#include <string>
#include <string_view>

namespace Tarnwell {

// True when id is the Git blob id of content: the SHA-1 (40 hex digits) or, in SHA-256
// repositories, the SHA-256 (64 hex digits) of "blob <size>\0" followed by the content.
// Hex digits of either case are accepted; any other id gives false.
bool IsGitBlobIdOf(std::string_view id, std::string_view content);

// True when id has the form of a Git object id: 40 or 64 hexadecimal digits.
bool IsGitObjectId(std::string_view id);

}  // namespace Tarnwell
