/*
 * Drives WakeableLineReader over a pipe. A Wake from another thread ends a blocked ReadLine with
 * kWoken, and a Wake made before the call ends the next wait at once. Bytes already buffered
 * survive a wake. An empty line reads as empty, and a last line without a line feed is returned
 * before kEnd, which then repeats.
 */
#include "platform/wakeable_line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

namespace Tarnwell {
namespace {

TEST(WakeableLineReaderTest, ReadsLinesAndReturnsWhenWokenWithoutLosingInput) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  WakeableLineReader reader(fds[0]);
  std::string line;
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    reader.Wake();
  });
  EXPECT_EQ(reader.ReadLine(line), WakeableLineReader::Result::kWoken);
  waker.join();

  // "tw" stays buffered as part of a line until the later "o" and the close complete it.
  ASSERT_EQ(::write(fds[1], "one\n\ntw", 7), 7);
  EXPECT_EQ(reader.ReadLine(line), WakeableLineReader::Result::kLine);
  EXPECT_EQ(line, "one");
  EXPECT_EQ(reader.ReadLine(line), WakeableLineReader::Result::kLine);
  EXPECT_EQ(line, "");
  reader.Wake();  // before the wait: the next wait ends at once
  EXPECT_EQ(reader.ReadLine(line), WakeableLineReader::Result::kWoken);
  ASSERT_EQ(::write(fds[1], "o", 1), 1);
  ::close(fds[1]);
  EXPECT_EQ(reader.ReadLine(line), WakeableLineReader::Result::kLine);
  EXPECT_EQ(line, "two") << "a last line without a line feed";
  EXPECT_EQ(reader.ReadLine(line), WakeableLineReader::Result::kEnd);
  EXPECT_EQ(reader.ReadLine(line), WakeableLineReader::Result::kEnd);
  ::close(fds[0]);
}

}  // namespace
}  // namespace Tarnwell
