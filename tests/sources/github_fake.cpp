/*
 * Runs one fake GitHub service for the whole test program: a global gtest environment calls Start
 * before the first test and Stop after the last, both on the single GitHubFake instance. Start
 * makes a private root folder, points the XDG variables into it, and builds two local git
 * repositories. It then writes config.json naming those repositories and the tokens, launches the
 * Python server with it, and stores the server's API and raw base URLs in the settings. SetFault
 * and ClearFaults rewrite config.json for the server, and Requests reads back the log the server
 * writes.
 */
#include "sources/github_fake.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/json_escape.h"
#include "platform/settings_store.h"
#include "sources/github_client.h"

namespace Tarnwell::TestKit {
namespace {

const std::string kServerScript = TARNWELL_SOURCE_DIR "/tests/sources/github_fake_server.py";

class GitHubFakeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { GitHubFake::Instance().Start(); }
  void TearDown() override { GitHubFake::Instance().Stop(); }
};

// gtest runs the environment only because it is registered during static initialization; gtest
// owns the new object, and the variable exists only to force the call.
[[maybe_unused]] ::testing::Environment* const gitHubFakeEnvironment =
    ::testing::AddGlobalTestEnvironment(new GitHubFakeEnvironment);

}  // namespace

const std::map<std::string, std::string>& SampleHelloFiles() {
  static const std::map<std::string, std::string> files = [] {
    std::string allBytes;
    // bin.dat holds each byte value 0 to 255 once, then CR LF, LF, CR, so any byte or line-ending
    // translation during a download changes its content.
    for (int byte = 0; byte < 256; ++byte) allBytes += static_cast<char>(byte);
    return std::map<std::string, std::string>{
        {"README.md", "# hello\n"},
        {"src/main.c", "int main(void) { return 0; }\n"},
        {"src/lib/util.h", "#pragma once\n"},
        {"docs/na\xC3\xAFve caf\xC3\xA9.txt", "accents\n"},
        {"emoji \xF0\x9F\x98\x80.txt", "astral\n"},
        {"a..b.txt", "two dots inside a name\n"},
        {"odd #?%&+ name.txt", "reserved URL bytes\n"},
        {"bin.dat", allBytes + "\r\n\n\r"},
        {"empty.txt", ""},
    };
  }();
  return files;
}

GitHubFake& GitHubFake::Instance() {
  static GitHubFake fake;
  return fake;
}

void GitHubFake::Start() {
  root_ = std::make_unique<ScopedTempDir>();
  // The folders must exist before the XDG variables name them, and overwrite 1 replaces any value
  // inherited from the environment.
  for (const char* name : {"config", "data", "runtime"}) std::filesystem::create_directories(*root_ / name);
  ::setenv("XDG_CONFIG_HOME", (*root_ / "config").c_str(), 1);
  ::setenv("XDG_DATA_HOME", (*root_ / "data").c_str(), 1);
  ::setenv("XDG_RUNTIME_DIR", (*root_ / "runtime").c_str(), 1);

  hello_ = std::make_unique<GitTestRepository>();
  hello_->Git("checkout -q -b trunk");
  for (const auto& [path, content] : SampleHelloFiles()) hello_->Write(path, content);
  hello_->Git("add -A");
  // Adds a gitlink entry (mode 160000) at vendor/sub whose commit id is forty 'a' characters, so
  // the tree holds an entry that is not a blob.
  hello_->Git("update-index --add --cacheinfo 160000," + std::string(40, 'a') + ",vendor/sub");
  hello_->Git("commit -q -m first");
  hello_->Git("checkout -q -b feature/login");
  hello_->Write("src/main.c", "int main(void) { return 1; }\n");
  hello_->Write("login.txt", "login\n");
  hello_->CommitAll("login");
  hello_->Git("checkout -q trunk");

  secret_ = std::make_unique<GitTestRepository>();
  secret_->Write("secret.txt", "classified\n");
  secret_->CommitAll("secret");

  WriteConfig();
  server_ = std::make_unique<ScopedServerProcess>(
      std::vector<std::string>{"/usr/bin/python3", kServerScript, *root_ / "port", *root_ / "config.json"},
      *root_ / "port");
  // ASSERT_TRUE returns from Start when it fails, which leaves the raw URL setting unset.
  ASSERT_TRUE(SettingsStore::Instance().Set(kGitHubApiUrlSetting, ApiBase()));
  ASSERT_TRUE(SettingsStore::Instance().Set(kGitHubRawUrlSetting, RawBase() + "/"));
}

void GitHubFake::Stop() {
  // The server is stopped before the repositories and the root folder it reads from are deleted.
  server_.reset();
  hello_.reset();
  secret_.reset();
  root_.reset();
}

void GitHubFake::WriteConfig() const {
  std::string faults;
  // Each fault becomes one member keyed by its quoted prefix, e.g. SetFault("GET /raw/", 500) adds
  // "GET /raw/":{"status":500,"message":"fault"}.
  for (const auto& [prefix, fault] : faults_) {
    if (!faults.empty()) faults += ",";
    faults += JsonQuote(prefix) + ":{\"status\":" + std::to_string(fault.first) +
              ",\"message\":" + JsonQuote(fault.second) + "}";
  }
  const std::string config =
      "{\"log\":" + JsonQuote(*root_ / "requests.log") + ",\"tokens\":[" + JsonQuote(kSecretToken) + "," +
      JsonQuote(kOtherToken) + "],\"repos\":{\"octo/hello\":{\"git_dir\":" + JsonQuote(hello_->GitDir()) +
      "},\"octo/secret\":{\"git_dir\":" + JsonQuote(secret_->GitDir()) + ",\"token\":" + JsonQuote(kSecretToken) +
      "}},\"faults\":{" + faults + "}}";
  const std::string path = *root_ / "config.json";
  // Writing a temporary file and renaming it over config.json replaces the file in one step, so
  // the server never reads a half-written config.
  WriteFile(path + ".tmp", config);
  std::filesystem::rename(path + ".tmp", path);
}

SourceLocation GitHubFake::Location(const std::string& owner, const std::string& repo, const std::string& branch,
                                    const std::string& token) {
  SourceLocation location;
  location.type = GITHUB_REPO;
  location.owner = owner;
  location.repo = repo;
  location.branch = branch;
  location.gitHubToken = token;
  location.location = "https://github.com/" + owner + "/" + repo;
  location.displayName = owner + "/" + repo;
  return location;
}

std::vector<std::string> GitHubFake::Requests() const { return Lines(ReadFile(*root_ / "requests.log")); }

void GitHubFake::ClearRequests() { WriteFile(*root_ / "requests.log", ""); }

void GitHubFake::SetFault(const std::string& prefix, int status, const std::string& message) {
  // Setting a prefix again replaces its earlier fault.
  faults_[prefix] = {status, message};
  WriteConfig();
}

void GitHubFake::ClearFaults() {
  faults_.clear();
  WriteConfig();
}

}  // namespace Tarnwell::TestKit
