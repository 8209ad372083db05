/*
 * Checks the SHA-256 helpers against known digests and against the sha256sum tool. The files are
 * sized around kSha256ReadBlock so that block boundaries are crossed. Further cases cover a file
 * that grows after it is opened, a /proc file that reports size 0, and paths that are not regular
 * files. Sha256OfRegularFile is called through HashOpened, which returns the end-of-read status
 * that the function fills in, so the test can compare sizes.
 */
#include "platform/sha256.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <unistd.h>

#include <random>
#include <utility>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::RunShell;
using TestKit::ShellQuote;

// The first 64 characters of sha256sum's output are the hex digest; the file name follows them.
std::string Sha256Sum(const std::string& path) { return RunShell("sha256sum " + ShellQuote(path)).out.substr(0, 64); }

TEST(Sha256Test, BytesMatchKnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256Test, FilesAgreeWithSha256sumAroundTheReadBlock) {
  TestKit::ScopedTempDir dir;
  // A fixed seed, so every run writes the same bytes.
  std::mt19937 random(7);
  // The sizes are empty, one byte, one below, at and one above the read block, and three blocks
  // plus 17 bytes. Each is written to its own file named after the size.
  for (size_t size : {size_t{0}, size_t{1}, kSha256ReadBlock - 1, kSha256ReadBlock, kSha256ReadBlock + 1,
                      3 * kSha256ReadBlock + 17}) {
    std::string content(size, '\0');
    for (char& c : content) c = static_cast<char>(random());
    std::string path = dir / (std::to_string(size) + ".bin");
    TestKit::WriteFile(path, content);
    EXPECT_EQ(Sha256OfFile(path), Sha256Sum(path)) << size;
    EXPECT_EQ(Sha256OfFile(path), Sha256Hex(content)) << size;
  }
}

// The digest of the open regular file and its status at the end of the read.
std::pair<std::string, struct stat> HashOpened(int fd, const struct stat& opened) {
  // Zero-initialised, so the test sees only what Sha256OfRegularFile writes into it.
  struct stat closing {};
  std::string digest = Sha256OfRegularFile(fd, opened, closing);
  return {digest, closing};
}

TEST(Sha256Test, OpenRegularFilesAreReadToTheirEnd) {
  TestKit::ScopedTempDir dir;
  for (size_t size : {size_t{0}, size_t{1}, kSha256ReadBlock, kSha256ReadBlock + 1}) {
    std::string path = dir / (std::to_string(size) + ".bin");
    TestKit::WriteFile(path, std::string(size, 'z'));
    struct stat opened;
    int fd = OpenRegularFileForReading(path, &opened);
    ASSERT_GE(fd, 0);
    auto [digest, closing] = HashOpened(fd, opened);
    ::close(fd);
    EXPECT_EQ(digest, Sha256Sum(path)) << size;
    EXPECT_EQ(closing.st_size, opened.st_size) << size;
  }
  // Grown after it was opened: the bytes that came since are read too.
  std::string growing = dir / "growing.log";
  TestKit::WriteFile(growing, std::string(100, 'a'));
  struct stat opened;
  int fd = OpenRegularFileForReading(growing, &opened);
  ASSERT_GE(fd, 0);
  // The content written after the open is what both the digest and the closing size must match:
  // 100 bytes of 'a' plus kSha256ReadBlock bytes of 'b'.
  TestKit::WriteFile(growing, std::string(100, 'a') + std::string(kSha256ReadBlock, 'b'));
  auto [digest, closing] = HashOpened(fd, opened);
  ::close(fd);
  EXPECT_EQ(digest, Sha256Sum(growing));
  EXPECT_EQ(closing.st_size, static_cast<off_t>(100 + kSha256ReadBlock));
  // Files that report no size but have content, as those of /proc do.
  fd = OpenRegularFileForReading("/proc/version", &opened);
  ASSERT_GE(fd, 0);
  // /proc/version reports st_size 0 but has content, so the hash must read on to end of file
  // rather than stop at the size seen at open.
  ASSERT_EQ(opened.st_size, 0);
  EXPECT_EQ(HashOpened(fd, opened).first, Sha256Sum("/proc/version"));
  ::close(fd);
}

TEST(Sha256Test, WhatIsNoRegularFileGivesEmpty) {
  TestKit::ScopedTempDir dir;
  std::string fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A missing path, a folder and a fifo must all give the empty string.
  EXPECT_EQ(Sha256OfFile(dir / "missing"), "");
  EXPECT_EQ(Sha256OfFile(dir.Path()), "");
  EXPECT_EQ(Sha256OfFile(fifo), "");  // returns at once instead of waiting for a writer
}

}  // namespace
}  // namespace Tarnwell
