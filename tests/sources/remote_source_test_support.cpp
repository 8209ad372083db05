#include "remote_source_test_support.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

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

CloudFakeService::CloudFakeService(const std::string& script, const std::map<std::string, std::string>& files,
                                   const std::string& token, int pageSize,
                                   const std::vector<std::string>& endpointKeys) {
  ::mkdir(Root().c_str(), 0700);
  for (const auto& [path, content] : files) WriteFile(Root() + "/" + path, content);
  server_ = std::make_unique<ScopedServerProcess>(
      std::vector<std::string>{"/usr/bin/python3", TARNWELL_SOURCE_DIR "/tests/sources/" + script, dir_ / "port",
                               Root(), token, std::to_string(pageSize)},
      dir_ / "port");
  for (const std::string& key : endpointKeys) settings_.push_back(std::make_unique<ScopedSetting>(key, Origin()));
}

void CloudFakeService::SetMode(const std::string& query) const {
  if (HttpClient().Get(Origin() + "/control?" + query).statusCode != 200) throw std::runtime_error("fake refused");
}

std::vector<JsonValue> CloudFakeService::Log() const {
  std::vector<JsonValue> entries;
  for (const std::string& line : Lines(HttpClient().Get(Origin() + "/log").body))
    if (!line.empty()) entries.push_back(ParseJson(line));
  return entries;
}

std::string PatternBytes(size_t count) {
  std::string bytes(count, '\0');
  for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>((i * 31) % 256);
  return bytes;
}

std::map<std::string, int64_t> SizesByPath(const std::vector<FileInfo>& files) {
  std::map<std::string, int64_t> sizes;
  for (const FileInfo& file : files) {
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

void ExpectParallelFetches(const std::function<std::string(const std::string& relativePath)>& fetch,
                           const std::map<std::string, std::string>& contents, size_t rounds) {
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

std::map<std::string, std::string> EngineStatuses(const std::vector<SourceLocation>& sources) {
  ComparisonOptions options;
  options.deepComparison = true;
  options.enableAlignment = false;
  NWayComparisonEngine engine;
  std::map<std::string, std::string> statuses;
  for (const ComparisonResult& row : engine.RunNWayComparison(sources, options, nullptr, nullptr))
    statuses[row.relativePath] = row.status;
  return statuses;
}

}  // namespace Tarnwell::TestKit
