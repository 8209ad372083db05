#pragma once
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// The FTP source an address names, for rows whose address was typed or restored without the
// connection dialog's fields. Only "ftp://", "ftps://" and "sftp://" (exact, lower case) are
// read: [user[:password]@]host[:port][/path], the user and password percent-decoded into
// ftpUser and ftpPassword, the path (up to a '?' or '#') percent-decoded into ftpRemotePath,
// the port when it is a number from 1 to 65535 (else the whole host:port text stays the host),
// by default 21, or 22 for "sftp://". Type SFTP_SERVER for "sftp://", else FTP_SERVER with
// useTls for "ftps://"; location is the address without its user info, displayName "FTP: "
// followed by it. Any other text gives type FTP_SERVER with location text, that display name
// and empty connection fields.
SourceLocation FtpSourceFromUrl(const std::string& text);

// The address a row shows for an FTP source: its location without user info, or, when the
// location is empty, the address made of its fields ("" without a host).
std::string ShownFtpText(const SourceLocation& source);

}  // namespace Tarnwell
