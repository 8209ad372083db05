// The file manager's folder verbs in a private data home: the entry desktop-file-validate
// accepts, an executable path GLib reads back exactly, and what IsRegistered, Register and
// Unregister make of files present or missing.
#include "platform/shell_integration.h"

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

const auto* const kUserFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

using TestKit::ReadFile;
using TestKit::RunShell;
using TestKit::ShellQuote;

// The argument vector GLib would start from a key file's Exec line (the file's own escapes
// undone by GKeyFile, the words split by the shell rules Exec follows).
std::vector<std::string> ExecWords(const std::string& path, const char* group) {
  GKeyFile* file = g_key_file_new();
  std::vector<std::string> words;
  if (g_key_file_load_from_file(file, path.c_str(), G_KEY_FILE_NONE, nullptr)) {
    gchar* exec = g_key_file_get_string(file, group, "Exec", nullptr);
    gchar** argv = nullptr;
    if (exec != nullptr && g_shell_parse_argv(exec, nullptr, &argv, nullptr))
      for (gchar** word = argv; *word != nullptr; ++word) words.emplace_back(*word);
    g_strfreev(argv);
    g_free(exec);
  }
  g_key_file_free(file);
  return words;
}

class ShellIntegrationTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ShellIntegration::Unregister()); }
};

TEST_F(ShellIntegrationTest, EntriesAreValidAndGiveBackTheExecutableExactly) {
  // GIO only takes an entry whose program exists, so the awkward path is a real script.
  TestKit::ScopedTempDir dir;
  const std::string executable = dir / "My Tools/it's \"tarnwell\" $HOME `x`\\bin";
  TestKit::WriteFile(executable, "#!/bin/sh\n");
  std::filesystem::permissions(executable, std::filesystem::perms::owner_all);
  ASSERT_TRUE(ShellIntegration::Register(executable));
  const std::string entry = ShellIntegration::FolderVerbPath();
  EXPECT_EQ(entry, std::string(std::getenv("XDG_DATA_HOME")) + "/applications/tarnwell-compare-folder.desktop");
  const TestKit::CommandOutput validate = RunShell("desktop-file-validate " + ShellQuote(entry) + " 2>&1");
  EXPECT_EQ(validate.exitCode, 0) << validate.out;
  EXPECT_EQ(validate.out, "");

  // GIO's own parser reads the entry as file managers do, and finds the program.
  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry.c_str());
  ASSERT_NE(info, nullptr);
  EXPECT_STREQ(g_app_info_get_name(G_APP_INFO(info)), "Compare with Tarnwell");
  EXPECT_TRUE(g_desktop_app_info_get_nodisplay(info));
  g_object_unref(info);
  EXPECT_EQ(ExecWords(entry, "Desktop Entry"), (std::vector<std::string>{executable, "%f"}));
  EXPECT_EQ(ExecWords(ShellIntegration::BackgroundVerbPath(), "Nemo Action"),
            (std::vector<std::string>{executable, "%P"}));
  EXPECT_NE(ReadFile(ShellIntegration::BackgroundVerbPath()).find("\nSelection=none\n"), std::string::npos);

  // A percent sign is doubled, so that it is no field code.
  EXPECT_NE(ShellIntegration::FolderVerbEntry("/opt/100%/t").find("Exec=\"/opt/100%%/t\" %f\n"), std::string::npos);
}

TEST_F(ShellIntegrationTest, RegisteredFollowsTheFolderEntryAlone) {
  EXPECT_FALSE(ShellIntegration::IsRegistered());
  EXPECT_TRUE(ShellIntegration::Unregister());  // nothing there: still done

  ASSERT_TRUE(ShellIntegration::Register("/usr/bin/first"));
  ASSERT_TRUE(ShellIntegration::Register("/usr/bin/second"));
  EXPECT_TRUE(ShellIntegration::IsRegistered());
  const std::string entry = ReadFile(ShellIntegration::FolderVerbPath());
  EXPECT_EQ(entry.find("first"), std::string::npos);
  EXPECT_NE(entry.find("Exec=\"/usr/bin/second\" %f\n"), std::string::npos) << entry;
  EXPECT_EQ(RunShell("ls " + ShellQuote(std::filesystem::path(ShellIntegration::FolderVerbPath()).parent_path())).out,
            "tarnwell-compare-folder.desktop\n");

  std::filesystem::remove(ShellIntegration::FolderVerbPath());
  EXPECT_FALSE(ShellIntegration::IsRegistered());  // the background action alone does not count
  ASSERT_TRUE(ShellIntegration::Unregister());
  EXPECT_FALSE(std::filesystem::exists(ShellIntegration::BackgroundVerbPath()));
}

TEST_F(ShellIntegrationTest, AnUnwritableDataHomeFailsRegister) {
  const std::string blocked = std::string(std::getenv("XDG_DATA_HOME")) + "/blocked";
  TestKit::WriteFile(blocked, "a file, not a folder");
  TestKit::ScopedEnv dataHome("XDG_DATA_HOME", blocked.c_str());
  EXPECT_FALSE(ShellIntegration::Register("/usr/bin/tarnwell"));
  EXPECT_FALSE(ShellIntegration::IsRegistered());
  EXPECT_TRUE(ShellIntegration::Unregister());
}

}  // namespace
}  // namespace Tarnwell
