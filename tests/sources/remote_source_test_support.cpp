/*
 * Shared helpers for the remote-source tests. `CloudFakeService` fills a private folder with
 * files, starts a Python fake of a cloud API over it and points the given setting keys at it;
 * tests can then switch its mode and read its request log as JSON lines. The Expect helpers drive
 * a provider's `GetFilePath` or a full `NWayComparisonEngine` run and check the results byte for
 * byte or by row status, while the byte generators and `SizesByPath` build the expected data. A
 * global test environment sends settings and temp folders to a private folder.
 */
#include "remote_source_test_support.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include "core/http_client.h"
#include "core/json_reader.h"
#include "engine/nway_comparison_engine.h"

namespace Tarnwell::TestKit {
namespace {

// Settings written by these tests go to a private folder, as do the providers' temp folders.
[[maybe_unused]] const auto* const kPrivateUserFolders = ::testing::AddGlobalTestEnvironment(new PrivateUserFolders);

}  // namespace

// The root is created before the files are written into it. The script is given the port file,
// root, token and page size, and the endpoint settings are set only once the server runs, because
// `Origin` needs its port.
CloudFakeService::CloudFakeService(const std::string& script, const std::map<std::string, std::string>& files,
                                   const std::string& token, int pageSize,
                                   const std::vector<std::string>& endpointKeys) {
  ::mkdir(Root().c_str(), 0700);
  for (const auto& [path, content] : files) WriteFile(Root() + "/" + path, content);
  server_ = std::make_unique<ScopedServerProcess>(
      std::vector<std::string>{"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/sources/" + script, dir_ / "port",
                               Root(), token, std::to_string(pageSize)},
      dir_ / "port");
  // Each `ScopedSetting` is held for the fake's lifetime.
  for (const std::string& key : endpointKeys) settings_.push_back(std::make_unique<ScopedSetting>(key, Origin()));
}

void CloudFakeService::SetMode(const std::string& query) const {
  // Any answer but 200 throws, so a test never goes on in a mode the fake did not take.
  if (HttpClient().Get(Origin() + "/control?" + query).statusCode != 200) throw std::runtime_error("fake refused");
}

std::vector<JsonValue> CloudFakeService::Log() const {
  std::vector<JsonValue> entries;
  // `/log` returns one JSON object per line; empty lines, such as after a trailing newline, are
  // skipped.
  for (const std::string& line : Lines(HttpClient().Get(Origin() + "/log").body))
    if (!line.empty()) entries.push_back(ParseJson(line));
  return entries;
}

// Byte i is (i*31)%256; for example, i = 9 gives 279 % 256 = 23. Because 31 is odd, every run of
// 256 bytes holds each value once.
std::string PatternBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 31) % 256);
  return bytes;
}

// The same seed always gives the same bytes; each 32-bit draw is cut to a char.
std::string RandomBytes(size_t count, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::map<std::string, int64_t> SizesByPath(const std::vector<FileInfo>& files) {
  std::map<std::string, int64_t> sizes;
  for (const FileInfo& file : files) {
    // For a path without '/', `rfind` gives npos, and npos + 1 wraps to 0, so the whole path must
    // equal the name.
    EXPECT_EQ(file.name, file.relativePath.substr(file.relativePath.rfind('/') + 1));
    sizes[file.relativePath] = file.size;
  }
  return sizes;
}

std::map<std::string, int64_t> SizesByPath(const std::map<std::string, std::string>& files) {
  std::map<std::string, int64_t> sizes;
  for (const auto& [path, content] : files) sizes[path] = static_cast<int64_t>(content.size());
  return sizes;
}

// All `rounds` × paths fetches run at once, one thread each. Slot i is written only by thread i
// and read only after every join.
void ExpectParallelFetches(const CopyFetch& fetch, const std::map<std::string, std::string>& contents,
                           size_t rounds) {
  std::vector<std::string> wanted;
  for (size_t round = 0; round < rounds; ++round)
    for (const auto& entry : contents) wanted.push_back(entry.first);
  std::vector<std::string> copies(wanted.size());
  std::vector<std::thread> threads;
  for (size_t i = 0; i < wanted.size(); ++i) threads.emplace_back([&, i] { copies[i] = fetch(wanted[i]); });
  for (std::thread& thread : threads) thread.join();
  for (size_t i = 0; i < wanted.size(); ++i) {
    ASSERT_FALSE(copies[i].empty()) << wanted[i];
    EXPECT_TRUE(ReadFile(copies[i]) == contents.at(wanted[i])) << wanted[i];
  }
}

void ExpectDownloadsByteForByte(ISourceProvider& provider, const SourceLocation& source,
                                const std::map<std::string, std::string>& files, std::vector<std::string>* paths) {
  for (const auto& [relative, content] : files) {
    std::string path = provider.GetFilePath(source, relative);
    ASSERT_FALSE(path.empty()) << relative;
    // The copy must keep the relative path at its end, not just the bytes.
    EXPECT_TRUE(path.ends_with("/" + relative)) << path;
    EXPECT_EQ(ReadFile(path), content) << relative;
    if (paths) paths->push_back(path);
  }
}

void ExpectRefusedWithoutARequest(const CloudFakeService& fake, const CopyFetch& fetch,
                                  const std::vector<std::string>& refused) {
  // Any request a refused fetch sent would grow the fake's log.
  const size_t before = fake.Log().size();
  for (const std::string& path : refused) EXPECT_EQ(fetch(path), "") << path;
  EXPECT_EQ(fake.Log().size(), before);
}

void ExpectAVanishedFileIsNotServed(const CloudFakeService& fake, const std::string& folder, const CopyFetch& fetch) {
  const std::string file = fake.Root() + "/" + folder + "/vanishing.txt";
  // Written straight into the fake's root, so the file can be served without appearing in any
  // listing.
  WriteFile(file, "here\n");
  EXPECT_EQ(ReadFile(fetch("vanishing.txt")), "here\n");
  std::filesystem::remove(file);
  // After removal the fetch must fail rather than return a copy kept from the first fetch.
  EXPECT_EQ(fetch("vanishing.txt"), "");
}

std::map<std::string, std::string> EngineStatuses(const std::vector<SourceLocation>& sources) {
  ComparisonOptions options;
  options.deepComparison = true;
  // With alignment off, rows are keyed by plain relative path; a repeated path would overwrite the
  // earlier status.
  options.enableAlignment = false;
  NWayComparisonEngine engine;
  std::map<std::string, std::string> statuses;
  for (const ComparisonResult& row : engine.RunNWayComparison(sources, options, nullptr, nullptr))
    statuses[row.relativePath] = row.status;
  return statuses;
}

void ExpectOnlyTheChangedFileDiffers(const SourceLocation& remote, const std::map<std::string, std::string>& files,
                                     const std::string& changedPath, const std::string& changedContent,
                                     bool remoteFirst) {
  ScopedTempDir local;
  for (const auto& [path, content] : files) WriteFile(local / path, content);
  WriteFile(local / changedPath, changedContent);
  const SourceLocation localSource(local.Path());
  auto statuses = EngineStatuses(remoteFirst ? std::vector<SourceLocation>{remote, localSource}
                                             : std::vector<SourceLocation>{localSource, remote});
  // The changed file keeps its path, so the row count equals the file count; it must keep its
  // length too, since only "Content differs (same size)" is accepted.
  ASSERT_EQ(statuses.size(), files.size());
  for (const auto& [path, status] : statuses)
    EXPECT_EQ(status, path == changedPath ? "Content differs (same size)" : "Identical") << path;
}

// Alignment stays at its default here, and both hashes must be present and equal for every row.
void ExpectIdenticalToALocalCopy(const SourceLocation& remote, const std::map<std::string, std::string>& files) {
  ScopedTempDir local;
  for (const auto& [relative, content] : files) WriteFile(local / relative, content);
  ComparisonOptions options;
  options.deepComparison = true;
  NWayComparisonEngine engine;
  std::vector<ComparisonResult> rows =
      engine.RunNWayComparison({remote, SourceLocation(local.Path())}, options, nullptr, nullptr);
  ASSERT_EQ(rows.size(), files.size());
  for (const ComparisonResult& row : rows) {
    EXPECT_EQ(row.status, "Identical") << row.relativePath;
    EXPECT_FALSE(row.contentDifferent) << row.relativePath;
    ASSERT_EQ(row.instances.size(), 2u);
    EXPECT_FALSE(row.instances[0].hash.empty()) << row.relativePath;
    EXPECT_EQ(row.instances[0].hash, row.instances[1].hash) << row.relativePath;
  }
}

}  // namespace Tarnwell::TestKit
