#pragma once
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// The key under which a comparison run keeps one provider and one listing lock: sources
// with equal keys share them. Local folders, archives and web pages are keyed by their
// location, GitHub sources by repository and a digest of their own token (branches of one
// repository share a provider), Git sources by repository and ref, FTP sources by kind,
// user, host, port and folder (FtpSourceIdentity). Every other kind is keyed by its type,
// its location and a digest of the settings its provider is built with, so sources that
// differ in credentials never share a provider (and no secret appears in the key).
std::string SourceKey(const SourceLocation& source);

}  // namespace Tarnwell
