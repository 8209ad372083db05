/*
 * Maps between the connection dialog's fields and a SourceLocation record. FieldsFromLocation
 * fills the fields from a stored record, ProtocolControls gives the control states a protocol
 * choice sets, ValidateInput reports the first field that fails, and BuildLocation assembles the
 * record. BuildLocation expects fields that ValidateInput accepted: it reads the port through the
 * same PortNumber helper and stores 0 where that helper refuses. CheckedRemotePath and RecordPath
 * share one rule: a path that is blank up to trailing white space becomes "/".
 */
#include "dialogs/model/ftp_auth_dialog_model.h"

#include "platform/ascii_text.h"
#include "platform/leading_number.h"

namespace Tarnwell {
namespace {

// The port of a field without its trailing white space, when it is a whole number from 1 to
// 65535.
std::optional<int32_t> PortNumber(const std::string& trimmedPort) {
  // Leading white space is skipped here because callers trim only the trailing end; then one
  // optional sign. Example: " +21" leaves at = 2, the digit scan sees "21" and the parse gives 21.
  size_t at = 0;
  while (at < trimmedPort.size() && IsAsciiSpace(trimmedPort[at])) ++at;
  if (at < trimmedPort.size() && (trimmedPort[at] == '+' || trimmedPort[at] == '-')) ++at;
  // A field with no digit after the spaces and the sign, such as "+", fails here.
  if (at == trimmedPort.size()) return std::nullopt;
  // Everything after the sign must be a digit, so "21x" or "2 1" fails before ParseLeadingInt is
  // asked for the value.
  for (size_t i = at; i < trimmedPort.size(); ++i)
    if (!IsAsciiDigit(trimmedPort[i])) return std::nullopt;
  const std::optional<int32_t> port = ParseLeadingInt(trimmedPort);
  // The range check turns away a failed parse, 0, values such as "70000" that pass the digit scan,
  // and any negative value a "-" sign yields.
  if (!port || *port < 1 || *port > 65535) return std::nullopt;
  return port;
}

std::string Scheme(const SourceLocation& record) {
  if (record.type == SFTP_SERVER) return "sftp://";
  return record.useTls ? "ftps://" : "ftp://";
}

// The remote path as the record holds it: rooted, "/" when blank.
std::string RecordPath(const std::string& remotePath) {
  // Blank means blank up to trailing white space: "  " becomes "/", "pub" becomes "/pub", and
  // "/pub" stays as it is.
  const std::string path = CheckedRemotePath(remotePath);
  return path.starts_with('/') ? path : "/" + path;
}

}  // namespace

FtpAuthFields FieldsFromLocation(const SourceLocation& initial) {
  FtpAuthFields fields;
  // Any other record type leaves every field at its default: FTP, port "21", path "/".
  if (initial.type != FTP_SERVER && initial.type != SFTP_SERVER) return fields;
  if (initial.type == SFTP_SERVER)
    fields.protocol = FtpProtocol::Sftp;
  else
    fields.protocol = initial.useTls ? FtpProtocol::Ftps : FtpProtocol::Ftp;
  fields.host = initial.ftpHost;
  // The stored port is shown as its number, so a record holding port 0 shows "0" and then fails
  // the port check until it is changed.
  fields.port = std::to_string(initial.ftpPort);
  fields.userName = initial.ftpUser;
  fields.password = initial.ftpPassword;
  fields.remotePath = initial.ftpRemotePath;
  fields.displayName = initial.displayName;
  // Both option flags are copied as stored, also for SFTP, where ProtocolControls gives both boxes
  // as disabled.
  fields.useTls = initial.useTls;
  fields.passive = initial.passive;
  return fields;
}

FtpProtocolControls ProtocolControls(FtpProtocol protocol) {
  // The aggregates fill port, tlsEnabled, tlsTicked and passiveEnabled in that order. FTPS enables
  // and ticks the TLS box, and SFTP disables both boxes on port "22". FTP, and any value the
  // switch does not name, falls through to the return after it: TLS enabled but unticked, port
  // "21".
  switch (protocol) {
    case FtpProtocol::Ftps: return {"21", true, true, true};
    case FtpProtocol::Sftp: return {"22", false, false, false};
    case FtpProtocol::Ftp: break;
  }
  return {"21", true, false, true};
}

std::optional<FtpInputProblem> ValidateInput(const FtpAuthFields& fields) {
  // The checks run host, then port, then user name, and stop at the first failure, so with both
  // host and port empty the focus goes to the host.
  if (TrimTrailingSpace(fields.host).empty())
    return FtpInputProblem{FtpAuthField::Host, "Please enter a host name or IP address"};
  // Only trailing white space is removed here; PortNumber skips the leading part itself.
  const std::string port = TrimTrailingSpace(fields.port);
  if (port.empty()) return FtpInputProblem{FtpAuthField::Port, "Please enter a port number"};
  if (!PortNumber(port)) return FtpInputProblem{FtpAuthField::Port, "Port must be a number between 1 and 65535"};
  // FTP and FTPS accept an empty user name.
  if (fields.protocol == FtpProtocol::Sftp && TrimTrailingSpace(fields.userName).empty())
    return FtpInputProblem{FtpAuthField::UserName, "SFTP requires a username"};
  return std::nullopt;
}

std::string CheckedRemotePath(const std::string& remotePath) {
  // Trailing white space is ignored only for the blankness test; a non-blank path is returned with
  // its white space untouched.
  return TrimTrailingSpace(remotePath).empty() ? "/" : remotePath;
}

SourceLocation BuildLocation(const FtpAuthFields& fields) {
  SourceLocation record;
  const bool sftp = fields.protocol == FtpProtocol::Sftp;
  record.type = sftp ? SFTP_SERVER : FTP_SERVER;
  // TLS is on for FTPS, on for FTP only when the box is ticked, and never on for SFTP; passive is
  // always off for SFTP.
  record.useTls = fields.protocol == FtpProtocol::Ftps || (fields.protocol == FtpProtocol::Ftp && fields.useTls);
  record.passive = sftp ? false : fields.passive;
  record.ftpHost = fields.host;
  // A port that fails PortNumber is stored as 0; validated fields never reach that case.
  record.ftpPort = PortNumber(TrimTrailingSpace(fields.port)).value_or(0);
  record.ftpUser = fields.userName;
  record.ftpPassword = fields.password;
  record.ftpRemotePath = RecordPath(fields.remotePath);

  const std::string port = std::to_string(record.ftpPort);
  record.location = Scheme(record) + record.ftpHost + ":" + port + record.ftpRemotePath;
  const std::string name = TrimTrailingSpace(fields.displayName);
  const std::string user = TrimTrailingSpace(fields.userName);
  // The name field wins, then user@host+path, then host:port+path. Only the name and the user are
  // trimmed; the host goes in as typed. Example: with no name and user "admin" the result is
  // "admin@srv/pub".
  if (!name.empty())
    record.displayName = name;
  else if (!user.empty())
    record.displayName = user + "@" + record.ftpHost + record.ftpRemotePath;
  else
    record.displayName = record.ftpHost + ":" + port + record.ftpRemotePath;
  return record;
}

}  // namespace Tarnwell
