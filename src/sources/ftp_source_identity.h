#pragma once
#include <cstdint>
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// The server port of an FTP or SFTP source: ftpPort, or when that is not positive 22 for
// SFTP and 21 otherwise.
int32_t FtpSourcePort(const SourceLocation& source);

// What tells one FTP server folder's files from another's, as one folder name: the kind
// ("sftp", "ftps" for FTP with TLS, "ftp"), the user, the host, the port and the remote
// folder, e.g. "sftp_alice@srv_22_%2Fpub%2Fdata" ("ftp_srv_21_%2Fpub" without a user). The
// parts are percent-encoded (core/url_encoding.h, and '_' as "%5F"), so '_' and '@' separate
// them unambiguously; the password is never part of it.
std::string FtpSourceIdentity(const SourceLocation& source);

}  // namespace Tarnwell
