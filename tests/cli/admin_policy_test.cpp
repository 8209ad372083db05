/*
 * Checks how AdminPolicy reads a policy file. Keys are matched without regard to case, and keys
 * under a section are looked up as "section/key". Values can be read as strings, ints or bools,
 * and a key disable_<feature> switches that feature off. The fixture writes the text, sets the
 * file mode, and passes the current effective uid as the owner the file must have. A file that is
 * group- or other-writable, owned by another uid, or not a regular file is ignored whole, and a
 * warning naming the reason is logged.
 */
#include "cli/admin_policy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

// The feature names checked when no policy applies; the tests pair a name with the key
// disable_<name>, as for ftp_access, svn_access and github_access.
const char* const kFeatures[] = {"ftp_access",     "s3_access",       "github_access", "webdav_access",
                                 "svn_access",     "dropbox_access", "onedrive_access"};

class AdminPolicyTest : public ::testing::Test {
 protected:
  // A policy read from text, in a file of this user that only this user may write.
  AdminPolicy Policy(const std::string& text, mode_t mode = 0644) {
    // The file is written and its mode set before the constructor runs, so the constructor sees
    // the final mode; the default 0644 lets only the owner write.
    TestKit::WriteFile(path_, text);
    ::chmod(path_.c_str(), mode);
    return AdminPolicy(path_, ::geteuid());
  }

  TestKit::ScopedTempDir dir_;
  // Built from dir_, so dir_ must stay declared above it, because members are initialised in
  // declaration order.
  const std::string path_ = dir_ / "policy.ini";
};

// A missing file gives nullopt from every getter and disables nothing, and unlike an untrusted
// file it logs no AdminPolicy line at all.
TEST_F(AdminPolicyTest, NoPolicyFileSetsNothing) {
  TestKit::LogCapture log;
  auto expectEmpty = [](const AdminPolicy& policy) {
    EXPECT_EQ(policy.GetString("disable_ftp_access"), std::nullopt);
    EXPECT_EQ(policy.GetInt("disable_ftp_access"), std::nullopt);
    EXPECT_EQ(policy.GetBool("disable_ftp_access"), std::nullopt);
    for (const char* feature : kFeatures) EXPECT_FALSE(policy.IsFeatureDisabled(feature)) << feature;
  };
  expectEmpty(AdminPolicy(dir_ / "none.ini"));
  expectEmpty(AdminPolicy::Instance());  // no /etc/tarnwell/policy.ini on a test machine
  EXPECT_EQ(log.Count("AdminPolicy"), 0u);
}

TEST_F(AdminPolicyTest, KeysIgnoreCase) {
  // The ';' line is a comment; the key after [Limits] is found as "limits/maxsources", and section
  // and key both ignore case.
  AdminPolicy policy = Policy("; administrator policy\nDisable_FTP_Access = 1\n[Limits]\nMaxSources=8\n");
  EXPECT_EQ(policy.GetString("DISABLE_ftp_access"), "1");
  EXPECT_TRUE(policy.IsFeatureDisabled("ftp_access"));
  EXPECT_TRUE(policy.IsFeatureDisabled("FTP_ACCESS"));
  EXPECT_FALSE(policy.IsFeatureDisabled("s3_access"));
  EXPECT_EQ(policy.GetInt("limits/maxsources"), 8);
}

TEST_F(AdminPolicyTest, ReadsIntsAndBools) {
  struct Case {
    const char* value;
    std::optional<int> asInt;
    bool asBool;
  };
  // GetInt takes a leading integer: blanks and '+' are allowed and trailing text is dropped
  // ("42abc" gives 42), but values beyond int ("2147483648") or a sign without a digit ("- 1")
  // give nullopt. GetBool is true for a nonzero int or "true"/"yes" in any case; it gives false,
  // not nullopt, for other text such as "on" or "x1".
  const Case cases[] = {
      {"1", 1, true},          {"0", 0, false},         {"-3", -3, true},         {"42abc", 42, true},
      {"  7", 7, true},        {"+5", 5, true},         {"007", 7, true},         {"2147483647", 2147483647, true},
      {"2147483648", std::nullopt, false},               {"-2147483649", std::nullopt, false},
      {"true", std::nullopt, true},                      {"TrUe", std::nullopt, true},
      {"YES", std::nullopt, true},                       {"no", std::nullopt, false},
      {"on", std::nullopt, false},                       {"x1", std::nullopt, false},
      {"", std::nullopt, false},                         {"- 1", std::nullopt, false},
  };
  for (const Case& c : cases) {
    AdminPolicy policy = Policy(std::string("disable_svn_access=\"") + c.value + "\"\n");  // quoted: blanks kept
    EXPECT_EQ(policy.GetString("disable_svn_access"), c.value);
    EXPECT_EQ(policy.GetInt("disable_svn_access"), c.asInt) << c.value;
    EXPECT_EQ(policy.GetBool("disable_svn_access"), c.asBool) << c.value;
    EXPECT_EQ(policy.IsFeatureDisabled("svn_access"), c.asBool) << c.value;
  }
}

TEST_F(AdminPolicyTest, UntrustedFilesAreIgnoredWithAWarning) {
  const std::string text = "disable_github_access=yes\n";
  struct Case {
    mode_t mode;
    bool otherOwner;
    const char* why;
  };
  const Case cases[] = {
      {0664, false, "writable by group or others"},
      {0646, false, "writable by group or others"},
      {0644, true, "not owned by"},
  };
  for (const Case& c : cases) {
    TestKit::WriteFile(path_, text);
    ::chmod(path_.c_str(), c.mode);
    TestKit::LogCapture log;
    // Passing geteuid()+1 as the required owner makes the test's own file count as foreign, with
    // no change of ownership needed.
    AdminPolicy policy(path_, c.otherOwner ? ::geteuid() + 1 : ::geteuid());
    EXPECT_FALSE(policy.IsFeatureDisabled("github_access")) << c.why;
    EXPECT_TRUE(log.HasLine("WARNING", "AdminPolicy: ignoring " + path_ + ": " + c.why)) << log.Text();
  }
  TestKit::LogCapture log;
  // A directory path is refused as not a regular file.
  AdminPolicy folder(dir_.Path(), ::geteuid());
  EXPECT_TRUE(log.HasLine("WARNING", "not a regular file"));
  // Mode 0600 is accepted, which shows that the same text does disable the feature once the file
  // passes the checks.
  EXPECT_TRUE(Policy(text, 0600).IsFeatureDisabled("github_access"));
  // Outside tests the file must belong to root.
  if (::geteuid() != 0) EXPECT_FALSE(AdminPolicy(path_).IsFeatureDisabled("github_access"));
}

}  // namespace
}  // namespace Tarnwell
