#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// What the FTP/FTPS/SFTP connection dialog decides, over the values of its controls.

// The items of the protocol choice, in order.
enum class FtpProtocol : int32_t { Ftp = 0, Ftps = 1, Sftp = 2 };

// The dialog's fields as typed, and its two option boxes.
struct FtpAuthFields {
  FtpProtocol protocol = FtpProtocol::Ftp;
  std::string host;
  std::string port = "21";
  std::string remotePath = "/";
  std::string userName;
  std::string password;
  std::string displayName;
  bool useTls = false;
  bool passive = true;
};

// The fields an initial record fills: an FTP_SERVER record selects FTPS when its useTls is on,
// else FTP; an SFTP_SERVER record selects SFTP; every other type gives the defaults.
FtpAuthFields FieldsFromLocation(const SourceLocation& initial);

// The control states a protocol sets: the port field's text and the option boxes. The passive
// box keeps its tick in every case.
struct FtpProtocolControls {
  std::string port;
  bool tlsEnabled = true;
  bool tlsTicked = false;
  bool passiveEnabled = true;
};
FtpProtocolControls ProtocolControls(FtpProtocol protocol);

// The field a failed check puts the focus into.
enum class FtpAuthField { Host, Port, UserName };

struct FtpInputProblem {
  FtpAuthField field;
  std::string message;
};

inline constexpr const char* kFtpValidationCaption = "Validation Error";

// The first failed check, in order: the host, the port (a whole decimal number from 1 to
// 65535; leading white space and a sign allowed, nothing after the digits), a user name for
// SFTP. Each field is checked without its trailing white space. Empty when all pass.
std::optional<FtpInputProblem> ValidateInput(const FtpAuthFields& fields);

// The remote path field after a successful check: "/" in place of a blank one, else as typed.
std::string CheckedRemotePath(const std::string& remotePath);

// The record of fields that passed ValidateInput: FTP_SERVER or SFTP_SERVER, the fields as
// typed, location "ftp://", "ftps://" or "sftp://" + host + ":" + port + path. The path
// (ftpRemotePath too) is "/" when blank and gets a leading "/" when it has none, so it never
// runs into the port. displayName: the name field, else "user@hostpath", else
// "host:portpath". No password ever goes into location or displayName.
SourceLocation BuildLocation(const FtpAuthFields& fields);

}  // namespace Tarnwell
