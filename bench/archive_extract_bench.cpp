// Peak memory of extracting one large archive entry through the archive source, the way a
// content check does: bench_archive_extract <archive> <entry>. Prints the peak resident
// size in KiB, then the size of the extracted copy.
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "records/source_location.h"
#include "sources/archive_file_provider.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: bench_archive_extract <archive> <entry>\n");
    return 2;
  }
  Tarnwell::SourceLocation source;
  source.type = Tarnwell::ARCHIVE_FILE;
  source.location = argv[1];
  Tarnwell::ArchiveFileProvider provider("");
  std::string copy = provider.GetFilePath(source, argv[2]);
  if (copy.empty()) {
    std::fprintf(stderr, "extraction failed\n");
    return 1;
  }
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%ld\n%ju\n", usage.ru_maxrss, static_cast<uintmax_t>(std::filesystem::file_size(copy)));
  return 0;
}
