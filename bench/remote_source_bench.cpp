// One comparison of an FTP or SFTP folder against a local folder, content checked, as the
// window runs it. Prints the wall seconds, the rows and the rows whose content differs.
// Usage: bench_remote_source ftp|sftp <port> <user> <password> <remote folder> <local folder> <cache folder>
// (SFTP reads the known-hosts file from the setting "SftpKnownHostsFile".)
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/nway_comparison_engine.h"
#include "sources/ftp_file_provider.h"
#include "sources/source_provider_factory.h"

int main(int argc, char** argv) {
  using namespace Tarnwell;
  if (argc != 8) {
    std::fprintf(stderr, "usage: %s ftp|sftp port user password remote-folder local-folder cache\n", argv[0]);
    return 2;
  }
  SourceLocation remote;
  remote.type = std::string(argv[1]) == "sftp" ? SFTP_SERVER : FTP_SERVER;
  remote.displayName = argv[1];
  remote.ftpHost = "127.0.0.1";
  remote.ftpPort = std::stoi(argv[2]);
  remote.ftpUser = argv[3];
  remote.ftpPassword = argv[4];
  remote.ftpRemotePath = argv[5];
  const std::string cache = argv[7];
  NWayComparisonEngine engine([&cache](const SourceLocation& source) -> std::unique_ptr<ISourceProvider> {
    if (source.type == FTP_SERVER || source.type == SFTP_SERVER) return std::make_unique<FtpFileProvider>(cache);
    return SourceProviderFactory::Create(source);
  });
  ComparisonOptions options;
  options.deepComparison = true;
  options.enableAlignment = false;
  const auto start = std::chrono::steady_clock::now();
  const std::vector<ComparisonResult> rows =
      engine.RunNWayComparison({remote, SourceLocation(argv[6])}, options, nullptr, nullptr);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  size_t different = 0;
  for (const ComparisonResult& row : rows) different += row.contentDifferent ? 1 : 0;
  std::printf("%.3f %zu %zu\n", seconds, rows.size(), different);
  return 0;
}
