#pragma once
#include <string>

#include "sources/ftp_test_servers.h"

namespace Tarnwell::TestKit {

// How many entries the server lists in the served source's remote folder, as the curl
// program sees them (one LIST line each; SFTP's "." and ".." included). The credentials go to
// curl on its standard input. -1 when curl fails.
int CurlListingCount(FtpKind kind, const FtpTestServer& server);

// The files below folder that hold text, as grep -rlF finds them ("" when none).
std::string FilesHolding(const std::string& folder, const std::string& text);

}  // namespace Tarnwell::TestKit
