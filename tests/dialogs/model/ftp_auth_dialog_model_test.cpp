// The FTP connection dialog's checks and the record it builds, without a window.
#include "dialogs/model/ftp_auth_dialog_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

FtpAuthFields Fields(FtpProtocol protocol, std::string host, std::string port, std::string user = {},
                     std::string remotePath = "/", std::string name = {}) {
  FtpAuthFields fields;
  fields.protocol = protocol;
  fields.host = std::move(host);
  fields.port = std::move(port);
  fields.userName = std::move(user);
  fields.remotePath = std::move(remotePath);
  fields.displayName = std::move(name);
  return fields;
}

TEST(FtpAuthDialogModelTest, ValidationReportsTheFirstProblemInOrder) {
  const std::string badPort = "Port must be a number between 1 and 65535";
  struct Case {
    FtpAuthFields fields;
    std::string message;  // empty: valid
    FtpAuthField field = FtpAuthField::Host;
  };
  const Case cases[] = {
      {Fields(FtpProtocol::Ftp, "", ""), "Please enter a host name or IP address", FtpAuthField::Host},
      {Fields(FtpProtocol::Ftp, " \t", "21"), "Please enter a host name or IP address", FtpAuthField::Host},
      {Fields(FtpProtocol::Ftp, "h", ""), "Please enter a port number", FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "  "), "Please enter a port number", FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "0"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "65536"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "-21"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "abc"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "21abc"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "0x15"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "2 1"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "+"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Ftp, "h", "99999999999"), badPort, FtpAuthField::Port},
      {Fields(FtpProtocol::Sftp, "h", "0"), badPort, FtpAuthField::Port},  // the port before the user
      {Fields(FtpProtocol::Sftp, "h", "22"), "SFTP requires a username", FtpAuthField::UserName},
      {Fields(FtpProtocol::Sftp, "h", "22", " "), "SFTP requires a username", FtpAuthField::UserName},
      {Fields(FtpProtocol::Sftp, "h", "22", "u"), ""},
      {Fields(FtpProtocol::Ftp, "h", " 21"), ""},
      {Fields(FtpProtocol::Ftp, "h", "21 "), ""},
      {Fields(FtpProtocol::Ftp, "h", "+21"), ""},
      {Fields(FtpProtocol::Ftp, "h", "1"), ""},
      {Fields(FtpProtocol::Ftps, "h", "65535"), ""},  // FTP and FTPS accept an anonymous login
      {Fields(FtpProtocol::Ftp, "h", "21", "", ""), ""},
  };
  for (const Case& c : cases) {
    const std::optional<FtpInputProblem> problem = ValidateInput(c.fields);
    const std::string where = "host '" + c.fields.host + "' port '" + c.fields.port + "'";
    if (c.message.empty()) {
      EXPECT_FALSE(problem) << where << ": " << problem->message;
      continue;
    }
    ASSERT_TRUE(problem) << where;
    EXPECT_EQ(problem->message, c.message) << where;
    EXPECT_EQ(problem->field, c.field) << where;
  }
  EXPECT_EQ(std::string(kFtpValidationCaption), "Validation Error");
}

TEST(FtpAuthDialogModelTest, BuildsTheRecordOfEachProtocol) {
  struct Case {
    FtpAuthFields fields;
    int32_t type;
    bool useTls, passive;
    std::string location, displayName, remotePath;
  };
  FtpAuthFields ftpWithTls = Fields(FtpProtocol::Ftp, "h", "21");
  ftpWithTls.useTls = true;
  FtpAuthFields sftpPassiveTicked = Fields(FtpProtocol::Sftp, "h", "22", "u", "/data");
  sftpPassiveTicked.useTls = true;
  const Case cases[] = {
      {Fields(FtpProtocol::Ftp, "h", "2121"), FTP_SERVER, false, true, "ftp://h:2121/", "h:2121/", "/"},
      {Fields(FtpProtocol::Ftp, "h", "21", "u", "/pub"), FTP_SERVER, false, true, "ftp://h:21/pub", "u@h/pub", "/pub"},
      {Fields(FtpProtocol::Ftp, "h", "21", "u", "/pub", "Production "), FTP_SERVER, false, true, "ftp://h:21/pub",
       "Production", "/pub"},
      {ftpWithTls, FTP_SERVER, true, true, "ftps://h:21/", "h:21/", "/"},
      {Fields(FtpProtocol::Ftps, "h", "990"), FTP_SERVER, true, true, "ftps://h:990/", "h:990/", "/"},
      {Fields(FtpProtocol::Ftps, "h", "21", "u"), FTP_SERVER, true, true, "ftps://h:21/", "u@h/", "/"},
      {Fields(FtpProtocol::Ftps, "h", "21", "", "/x", "Name"), FTP_SERVER, true, true, "ftps://h:21/x", "Name", "/x"},
      {sftpPassiveTicked, SFTP_SERVER, false, false, "sftp://h:22/data", "u@h/data", "/data"},
      {Fields(FtpProtocol::Sftp, "h", "2222", "u", "/", "Box"), SFTP_SERVER, false, false, "sftp://h:2222/", "Box", "/"},
      // A path without a leading "/" gets one, so it never reads as part of the port.
      {Fields(FtpProtocol::Ftp, "h", "21", "", "pub"), FTP_SERVER, false, true, "ftp://h:21/pub", "h:21/pub", "/pub"},
      // A blank path is the root; the port is the number, whatever blanks were typed around it.
      {Fields(FtpProtocol::Ftp, "h", " 21 ", "", " "), FTP_SERVER, false, true, "ftp://h:21/", "h:21/", "/"},
  };
  for (const Case& c : cases) {
    FtpAuthFields fields = c.fields;
    fields.password = "Secret-Pw";
    ASSERT_FALSE(ValidateInput(fields)) << c.location;
    const SourceLocation record = BuildLocation(fields);
    EXPECT_EQ(record.type, c.type) << c.location;
    EXPECT_EQ(record.useTls, c.useTls) << c.location;
    EXPECT_EQ(record.passive, c.passive) << c.location;
    EXPECT_EQ(record.location, c.location);
    EXPECT_EQ(record.displayName, c.displayName) << c.location;
    EXPECT_EQ(record.ftpRemotePath, c.remotePath) << c.location;
    EXPECT_EQ(record.ftpHost, fields.host);
    EXPECT_EQ(record.ftpUser, fields.userName);
    EXPECT_EQ(record.ftpPassword, "Secret-Pw");
    EXPECT_EQ(record.location.find("Secret-Pw"), std::string::npos);
    EXPECT_EQ(record.displayName.find("Secret-Pw"), std::string::npos);
  }
  EXPECT_EQ(BuildLocation(Fields(FtpProtocol::Ftp, "h", "+2121")).ftpPort, 2121);
  // Fields are kept as typed; only the checks and the display name drop trailing blanks.
  const SourceLocation typed = BuildLocation(Fields(FtpProtocol::Ftp, "h ", "21", "u ", "/a "));
  EXPECT_EQ(typed.ftpHost, "h ");
  EXPECT_EQ(typed.ftpUser, "u ");
  EXPECT_EQ(typed.ftpRemotePath, "/a ");
  EXPECT_EQ(typed.displayName, "u@h /a ");
  EXPECT_EQ(CheckedRemotePath(" \t"), "/");
  EXPECT_EQ(CheckedRemotePath("pub"), "pub");
}

TEST(FtpAuthDialogModelTest, ProtocolsSetThePortAndTheOptionBoxes) {
  struct Case {
    FtpProtocol protocol;
    std::string port;
    bool tlsEnabled, tlsTicked, passiveEnabled;
  };
  const Case cases[] = {
      {FtpProtocol::Ftp, "21", true, false, true},
      {FtpProtocol::Ftps, "21", true, true, true},
      {FtpProtocol::Sftp, "22", false, false, false},
  };
  for (const Case& c : cases) {
    const FtpProtocolControls controls = ProtocolControls(c.protocol);
    EXPECT_EQ(controls.port, c.port);
    EXPECT_EQ(controls.tlsEnabled, c.tlsEnabled);
    EXPECT_EQ(controls.tlsTicked, c.tlsTicked);
    EXPECT_EQ(controls.passiveEnabled, c.passiveEnabled);
  }
}

TEST(FtpAuthDialogModelTest, InitialRecordsFillTheFieldsOnlyForFtpKinds) {
  SourceLocation ftps;
  ftps.type = FTP_SERVER;
  ftps.useTls = true;
  ftps.passive = false;
  ftps.ftpHost = "files.example";
  ftps.ftpPort = 2990;
  ftps.ftpUser = "u";
  ftps.ftpPassword = "p";
  ftps.ftpRemotePath = "";
  ftps.displayName = "Files";
  const FtpAuthFields fields = FieldsFromLocation(ftps);
  EXPECT_EQ(fields.protocol, FtpProtocol::Ftps);
  EXPECT_EQ(fields.host, "files.example");
  EXPECT_EQ(fields.port, "2990");
  EXPECT_EQ(fields.userName, "u");
  EXPECT_EQ(fields.password, "p");
  EXPECT_EQ(fields.remotePath, "");
  EXPECT_EQ(fields.displayName, "Files");
  EXPECT_TRUE(fields.useTls);
  EXPECT_FALSE(fields.passive);

  ftps.useTls = false;
  EXPECT_EQ(FieldsFromLocation(ftps).protocol, FtpProtocol::Ftp);
  ftps.type = SFTP_SERVER;
  EXPECT_EQ(FieldsFromLocation(ftps).protocol, FtpProtocol::Sftp);

  SourceLocation webDav;
  webDav.type = WEBDAV;
  webDav.ftpHost = "ignored";
  const FtpAuthFields defaults = FieldsFromLocation(webDav);
  EXPECT_EQ(defaults.protocol, FtpProtocol::Ftp);
  EXPECT_EQ(defaults.host, "");
  EXPECT_EQ(defaults.port, "21");
  EXPECT_EQ(defaults.remotePath, "/");
  EXPECT_TRUE(defaults.passive);
}

}  // namespace
}  // namespace Tarnwell
