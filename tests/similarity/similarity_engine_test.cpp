/*
 * Tests SimilarityEngine end to end on real files. FindMatcher picks a matcher by the lower-cased
 * extension of the final path component. FindDuplicates scores each file against every later one
 * with the first file's matcher, and FindSimilar scores one target against candidates while
 * skipping the target itself. Results come best first and keep pairs whose score reaches the
 * threshold. Around the searches the tests check the score cache keyed by path, size and
 * modification time, one decode per image per search, progress reports from pool threads through
 * progressCallback, and the cancelled flag, which a search clears when it starts.
 */
#include "engine/similarity/similarity_engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <future>
#include <set>
#include <thread>

#include "core/thread_pool.h"
#include "engine/similarity/grey_image.h"
#include "engine/similarity/jaccard_matcher.h"
#include "similarity/image_fixtures.h"
#include "support/log_capture.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::Convert;
using TestKit::ScopedTempDir;
using TestKit::ShellQuote;
using TestKit::WriteFile;

using PathPair = std::pair<std::string, std::string>;

// Collects (path1, path2) pairs in a set so results compare without regard to their order; the
// direction inside each pair still counts.
std::set<PathPair> Pairs(const std::vector<SimilarityResult>& results) {
  std::set<PathPair> pairs;
  for (const SimilarityResult& result : results) pairs.insert({result.path1, result.path2});
  return pairs;
}

// Words w<first> … w<last>, one per line.
std::string WordRange(int first, int last) {
  // WordRange(3, 5) gives "w3\nw4\nw5\n". Every word has at least two bytes, so the word matcher
  // keeps it.
  std::string text;
  for (int i = first; i <= last; ++i) {
    text += 'w';
    text += std::to_string(i);
    text += '\n';
  }
  return text;
}

TEST(SimilarityEngineTest, MatcherChosenByLowerCasedExtension) {
  SimilarityEngine engine;
  struct Case {
    const char* path;
    const char* matcher;  // null: none
  } cases[] = {
      {"notes.txt", "Jaccard"},         {"dir.v2/QUERY.SQL", "Jaccard"}, {"main.cpp", "Line-based"},
      {"tool.R", "Line-based"},         {"PHOTO.JPG", "dHash"},          {"a.b/pic.webp", "dHash"},
      {"x.tar.gz", nullptr},            {"Makefile", nullptr},           {".bashrc", nullptr},
      {"dir.txt/noext", nullptr},       {"trailing.", nullptr},
  };
  // Only the final component's extension counts. "dir.v2/QUERY.SQL" is .sql, "dir.txt/noext" gets
  // no matcher, and "x.tar.gz" is judged by .gz, which no matcher takes.
  for (const Case& c : cases) {
    const SimilarityMatcher* matcher = engine.FindMatcher(c.path);
    if (c.matcher)
      ASSERT_TRUE(matcher && matcher->GetName() == c.matcher) << c.path;
    else
      EXPECT_EQ(matcher, nullptr) << c.path;
  }
}

TEST(SimilarityEngineTest, DetailsTruncateThePercentage) {
  EXPECT_EQ(SimilarityDetails(1.0), "Similarity: 100%");
  EXPECT_EQ(SimilarityDetails(0.999), "Similarity: 99%");
  EXPECT_EQ(SimilarityDetails(0.857), "Similarity: 85%");
  EXPECT_EQ(SimilarityDetails(0.0), "Similarity: 0%");
  // 29 words in common out of 100 in either file: 0.29 × 100 lies just below 29.
  ScopedTempDir dir;
  // a holds w0–w64 (65 words) and b holds w36–w99 (64 words). They share w36–w64, 29 words, out of
  // 100 in the union, so Jaccard gives exactly 29.0 / 100.0.
  WriteFile(dir / "a.txt", WordRange(0, 64));
  WriteFile(dir / "b.txt", WordRange(36, 99));
  SimilarityEngine engine;
  std::vector<SimilarityResult> results = engine.FindDuplicates({dir / "a.txt", dir / "b.txt"}, 0.0);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].similarity, 29.0 / 100.0);
  EXPECT_EQ(results[0].details, "Similarity: 28%");
  EXPECT_EQ(results[0].matcherName, "Jaccard");
}

TEST(SimilarityEngineTest, DuplicatesPairEachFileWithTheLaterOnesBestFirst) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", WordRange(0, 9));
  WriteFile(dir / "b.txt", WordRange(0, 7));   // 8/10 of a
  WriteFile(dir / "c.txt", WordRange(5, 14));  // 5/15 of a, 3/15 of b
  std::string a = dir / "a.txt", b = dir / "b.txt", c = dir / "c.txt";
  SimilarityEngine engine;
  // Threshold 0 keeps every pair, with the earlier file as path1. Scores run from 0.8 through 1/3
  // to 0.2.
  std::vector<SimilarityResult> results = engine.FindDuplicates({a, b, c}, 0.0);
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(Pairs(results), (std::set<PathPair>{{a, b}, {a, c}, {b, c}}));
  EXPECT_EQ(results[0].path2, b);
  EXPECT_DOUBLE_EQ(results[0].similarity, 0.8);
  EXPECT_DOUBLE_EQ(results[1].similarity, 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(results[2].similarity, 0.2);

  // A threshold equal to a score keeps that pair.
  results = engine.FindDuplicates({a, b, c}, 0.8);
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].similarity, 0.8);

  // Fewer than two paths: nothing to pair, no progress.
  engine.progressCallback = [](int) { ADD_FAILURE() << "progress without pairs"; };
  EXPECT_TRUE(engine.FindDuplicates({}, 0.0).empty());
  EXPECT_TRUE(engine.FindDuplicates({a}, 0.0).empty());
}

TEST(SimilarityEngineTest, PairsAreScoredByTheMatcherOfTheirFirstFile) {
  ScopedTempDir dir;
  WriteFile(dir / "notes.txt", "alpha beta\n");
  WriteFile(dir / "code.py", "alpha beta\n");
  WriteFile(dir / "README", "alpha beta\n");
  SimilarityEngine engine;
  std::vector<SimilarityResult> results =
      engine.FindDuplicates({dir / "README", dir / "code.py", dir / "notes.txt"}, 0.0);
  // README has no matcher: first in the list, it takes part in no pair.
  ASSERT_EQ(results.size(), 1u);
  // code.py comes before notes.txt, so the Line-based matcher scores their pair, even though
  // notes.txt alone would get Jaccard.
  EXPECT_EQ(results[0].matcherName, "Line-based");
  // With notes.txt first, Jaccard scores both of its pairs, README included as the second file,
  // and Line-based scores code.py against README. The same text gives 1.0 each time.
  results = engine.FindDuplicates({dir / "notes.txt", dir / "code.py", dir / "README"}, 0.0);
  ASSERT_EQ(results.size(), 3u);
  for (const SimilarityResult& result : results) {
    EXPECT_EQ(result.similarity, 1.0);
    EXPECT_EQ(result.matcherName, result.path1 == dir / "notes.txt" ? "Jaccard" : "Line-based");
  }
}

TEST(SimilarityEngineTest, SimilarToATargetNeverPairsTheTargetWithItself) {
  ScopedTempDir dir;
  TestKit::MakePhotoTrio(dir.Path());
  std::string upper = dir / "PHOTO.JPG";
  // An upper-case copy of the JPEG, which must still reach the dHash matcher through its
  // lower-cased extension.
  std::filesystem::copy_file(dir / "photo_small.jpg", upper);
  std::string target = dir / "photo.png";
  SimilarityEngine engine;
  std::vector<int> progress;
  // Reports may come from several pool threads, so the vector is guarded.
  std::mutex progressMutex;
  engine.progressCallback = [&](int percent) {
    std::lock_guard<std::mutex> lock(progressMutex);
    progress.push_back(percent);
  };
  std::vector<SimilarityResult> results =
      engine.FindSimilar(target, {dir / "unrelated.png", target, dir / "photo_small.jpg", upper}, 0.9);
  // The unrelated drawing falls below 0.9, and the target, listed among the candidates, yields no
  // pair.
  EXPECT_EQ(Pairs(results), (std::set<PathPair>{{target, dir / "photo_small.jpg"}, {target, upper}}));
  for (const SimilarityResult& result : results) EXPECT_EQ(result.matcherName, "dHash");
  // One report per scored candidate; the target itself is counted but not reported.
  EXPECT_EQ(progress.size(), 3u);
  // The last counted candidate brings progress to 100.
  EXPECT_EQ(*std::max_element(progress.begin(), progress.end()), 100);
}

TEST(SimilarityEngineTest, TargetWithoutMatcherIsLoggedAndGivesNothing) {
  ScopedTempDir dir;
  WriteFile(dir / "Makefile", "all:\n");
  WriteFile(dir / "other.txt", "all:\n");
  TestKit::LogCapture log;
  SimilarityEngine engine;
  EXPECT_TRUE(engine.FindSimilar(dir / "Makefile", {dir / "other.txt"}, 0.0).empty());
  // On failure, log.Text() shows everything that was logged.
  EXPECT_TRUE(log.HasLine("WARNING", "No matcher found for file type: " + dir / "Makefile")) << log.Text();
}

TEST(SimilarityEngineTest, ScoresAreCachedByPathSizeAndModificationTime) {
  ScopedTempDir dir;
  std::string a = dir / "a.txt", b = dir / "b.txt";
  WriteFile(a, "same words here\n");
  WriteFile(b, "same words here\n");
  SimilarityEngine engine;
  // at(0) throws rather than reading from an empty result.
  ASSERT_EQ(engine.FindDuplicates({a, b}, 0.0).at(0).similarity, 1.0);

  // Other content of the same size and time: the cached score stands, in either order.
  auto modified = std::filesystem::last_write_time(b);
  // Both writes produce 16 bytes, like "same words here\n", and the old modification time is then
  // restored. Path, size and time therefore all match the cached entry.
  WriteFile(b, "diff words there");
  WriteFile(b, "other text here\n");
  std::filesystem::last_write_time(b, modified);
  // FindSimilar, with b as the target, still gets the score FindDuplicates cached for (a, b).
  EXPECT_EQ(engine.FindSimilar(b, {a}, 0.0).at(0).similarity, 1.0);
  EXPECT_EQ(engine.FindDuplicates({a, b}, 0.0).at(0).similarity, 1.0);
  engine.cacheEnabled = false;
  // With the cache off, the new text is read: {other, text, here} and {same, words, here} share
  // one word of five, giving 0.2.
  EXPECT_DOUBLE_EQ(engine.FindDuplicates({a, b}, 0.0).at(0).similarity, 0.2);
  engine.cacheEnabled = true;

  // A changed file is scored afresh.
  WriteFile(b, "completely unrelated sentence\n");
  // The new size, 30 bytes, no longer matches the cached entry, and no word is shared, so the
  // score drops to 0.
  EXPECT_EQ(engine.FindDuplicates({a, b}, 0.0).at(0).similarity, 0.0);
  WriteFile(b, "same words here\n");
  // The size matches again, but the time is five seconds later, so the key differs once more and
  // the fresh score is 1.0.
  std::filesystem::last_write_time(b, modified + std::chrono::seconds(5));
  EXPECT_EQ(engine.FindDuplicates({a, b}, 0.0).at(0).similarity, 1.0);
}

TEST(SimilarityEngineTest, EachImageIsDecodedOncePerSearch) {
  ScopedTempDir dir;
  // Six tiles, then a broken image and a text, for eight paths in all.
  std::vector<std::string> paths = TestKit::MakeTiles(dir.Path(), "tile", 3, 2);
  WriteFile(dir / "broken.png", "not an image");
  WriteFile(dir / "words.txt", "text after the images");
  paths.push_back(dir / "broken.png");
  paths.push_back(dir / "words.txt");  // paired with every image by dHash, decoded once too
  SimilarityEngine engine;
  // The count is read before and after, so only this search's decodes are measured.
  uint64_t before = ImageDecodeCount();
  std::vector<SimilarityResult> results = engine.FindDuplicates(paths, 0.0);
  // Eight decodes for eight paths: each image, the broken file and the text are decoded once,
  // however many pairs use them.
  EXPECT_EQ(ImageDecodeCount() - before, paths.size());
  // Threshold 0 keeps all 8 × 7 / 2 = 28 pairs, zero scores included.
  EXPECT_EQ(results.size(), paths.size() * (paths.size() - 1) / 2);
  for (const SimilarityResult& result : results) {
    // Pairs touching broken.png, or with words.txt second under an image's dHash, must score 0.
    // words.txt is last, so it starts no pair.
    bool unreadable = result.path1 == dir / "broken.png" || result.path2 == dir / "broken.png" ||
                      result.path2 == dir / "words.txt";
    if (unreadable) {
      EXPECT_EQ(result.similarity, 0.0) << result.path1 << " " << result.path2;
    }
  }

  before = ImageDecodeCount();
  results = engine.FindSimilar(paths[0], paths, 0.0);
  EXPECT_EQ(ImageDecodeCount() - before, paths.size());  // the target is one of the candidates
  // Every candidate except the target gives one result.
  EXPECT_EQ(results.size(), paths.size() - 1);
}

TEST(SimilarityEngineTest, TextPairsScoreAsTheirMatcherScoresTheTwoFiles) {
  // The search reads each text file once for all its pairs; every pair must still score as the
  // matcher scores the two files: missing, a folder, empty, alike and apart, words and lines.
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", "Alpha beta gamma\ndelta\n");
  WriteFile(dir / "b.txt", "alpha, BETA gamma\ndelta epsilon\n");
  WriteFile(dir / "c.py", "alpha beta gamma\ndelta\n");
  WriteFile(dir / "d.py", "delta\nalpha beta gamma\n");
  WriteFile(dir / "empty.txt", "");
  WriteFile(dir / "empty2.py", "");
  std::filesystem::create_directory(dir / "folder.txt");
  // Alike and differing texts, empties, a folder and a missing file. The .py files go to the
  // Line-based matcher and the .txt ones to Jaccard.
  const std::vector<std::string> paths = {dir / "a.txt",     dir / "b.txt",      dir / "c.py",         dir / "d.py",
                                          dir / "empty.txt", dir / "empty2.py",  dir / "folder.txt",  dir / "gone.txt"};
  SimilarityEngine engine;
  // With the cache off, every score comes from this search's own reading of the files.
  engine.cacheEnabled = false;
  const std::vector<SimilarityResult> results = engine.FindDuplicates(paths, 0.0);
  EXPECT_EQ(results.size(), paths.size() * (paths.size() - 1) / 2);
  // Each pair must equal a direct call on its first file's matcher. Every path here has a known
  // extension, so FindMatcher does not return null.
  for (const SimilarityResult& result : results)
    EXPECT_EQ(result.similarity, engine.FindMatcher(result.path1)->Similarity(result.path1, result.path2))
        << result.path1 << " " << result.path2;
  const std::vector<SimilarityResult> similar = engine.FindSimilar(dir / "a.txt", paths, 0.0);
  EXPECT_EQ(similar.size(), paths.size() - 1);
  // The target decides the matcher, so every FindSimilar result is compared with a.txt's matcher.
  for (const SimilarityResult& result : similar)
    EXPECT_EQ(result.similarity, engine.FindMatcher(dir / "a.txt")->Similarity(result.path1, result.path2))
        << result.path2;
}

TEST(SimilarityEngineTest, FindsThePlantedNearDuplicatesAmongFiveHundredFiles) {
  ScopedTempDir dir;
  std::vector<std::string> paths = TestKit::MakeTiles(dir.Path(), "img_", 20, 24);  // 480 pictures
  std::set<PathPair> planted;
  for (int i : {7, 123, 250, 377, 479}) {
    std::string copy = dir / ("copy_" + std::to_string(i) + ".jpg");
    // Each planted copy is its tile shrunk to 48 × 48 and saved as JPEG at quality 90, and it must
    // still score at least 0.9 against the tile.
    Convert(ShellQuote(paths[i]) + " -resize 48x48 -quality 90 " + ShellQuote(copy));
    paths.push_back(copy);
    planted.insert({paths[i], copy});
  }
  // Texts after the pictures: the images see them as undecodable, the texts pair by words.
  for (int i = 0; i < 13; ++i) {
    std::string text;
    // Text i holds the 30 words "i_0" to "i_29", so no two texts share a word.
    for (int w = 0; w < 30; ++w) text += std::to_string(i) + "_" + std::to_string(w) + " ";
    WriteFile(dir / ("text_" + std::to_string(i) + ".txt"), text);
    paths.push_back(dir / ("text_" + std::to_string(i) + ".txt"));
  }
  // The copy adds "one" and "more" to text_4's 30 words, giving 30 shared of 32, or 0.9375.
  // text_4.txt comes first, so Jaccard scores the pair.
  WriteFile(dir / "text_copy.md", TestKit::ReadFile(dir / "text_4.txt") + "one more");
  paths.push_back(dir / "text_copy.md");
  planted.insert({dir / "text_4.txt", dir / "text_copy.md"});
  // Makefile has no matcher and, being last, starts no pair.
  WriteFile(dir / "Makefile", "all:\n");
  paths.push_back(dir / "Makefile");
  // 480 pictures, 5 copies, 13 texts, the .md copy and the Makefile make 500.
  ASSERT_EQ(paths.size(), 500u);

  SimilarityEngine engine;
  std::atomic<int> reports{0};
  engine.progressCallback = [&](int percent) {
    EXPECT_TRUE(percent >= 0 && percent <= 100);
    // Several workers report at once, hence the atomic. The expected total is 500 × 499 / 2 =
    // 124750 pairs divided by eight, or 15593 reports.
    ++reports;
  };
  std::vector<SimilarityResult> results = engine.FindDuplicates(paths, 0.9);
  // Only the six planted pairs, five pictures and one text, reach 0.9.
  EXPECT_EQ(Pairs(results), planted);
  for (const SimilarityResult& result : results) EXPECT_GE(result.similarity, 0.9);
  // Every pair is counted except those the Makefile would start (none: it is last).
  EXPECT_EQ(reports.load(), 500 * 499 / 2 / 8);
}

TEST(SimilarityEngineTest, CancelStopsARunningSearchPromptly) {
  ScopedTempDir dir;
  std::vector<std::string> paths = TestKit::MakeTiles(dir.Path(), "img_", 20, 20);
  SimilarityEngine engine;
  engine.cancelled = true;  // cleared by the search: no effect
  std::promise<void> started, cancelSet;
  // A shared_future lets every reporting worker wait on the same release.
  std::shared_future<void> resume = cancelSet.get_future().share();
  std::atomic<int> reports{0};
  std::atomic<int> firstReport{-1}, lastReport{-1};
  engine.progressCallback = [&](int percent) {
    // Only the first report fulfils started; a second set_value on the promise would throw.
    if (reports++ == 0) {
      firstReport = percent;
      started.set_value();
    }
    lastReport = percent;
    resume.wait();  // hold the workers that report until the owner has cancelled
  };
  std::vector<SimilarityResult> results;
  // The search blocks, so it runs on its own thread while this one waits for the first report.
  std::thread search([&] { results = engine.FindDuplicates(paths, 0.0); });
  started.get_future().wait();
  // The flag is set before the workers are released, so each one meets the cancel right after the
  // report it is held in.
  engine.cancelled = true;
  cancelSet.set_value();
  search.join();
  size_t workers = ThreadPool::Instance()->WorkerCount();
  // After the cancel, each worker finishes at most the pair it was scoring.
  EXPECT_LE(results.size(), 8 * workers + workers);
  // Reports after the cancel move the percentage by at most one point.
  EXPECT_LE(lastReport.load() - firstReport.load(), 1);
  // A cancelled search leaves the flag set.
  EXPECT_TRUE(engine.cancelled);

  // The next search clears the flag and runs to the end.
  engine.progressCallback = nullptr;
  // 400 tiles give 400 × 399 / 2 = 79800 pairs, all kept at threshold 0.
  EXPECT_EQ(engine.FindDuplicates(paths, 0.0).size(), paths.size() * (paths.size() - 1) / 2);
}

}  // namespace
}  // namespace Tarnwell
