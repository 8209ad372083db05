// The rules of the main window's tool commands: which files the media, version and image
// commands take, where the user guide is found, the clipboard comparison's files, the About
// box's texts and the file browser's queue.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "mainwindow/model/about_texts.h"
#include "mainwindow/model/clipboard_compare_files.h"
#include "mainwindow/model/documentation_file.h"
#include "mainwindow/model/file_browser_queue.h"
#include "mainwindow/model/specialised_compare_files.h"
#include "support/private_user_folders.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

namespace fs = std::filesystem;
using TestKit::ReadFile;
using TestKit::ScopedTempDir;
using TestKit::WriteFile;

[[maybe_unused]] const auto* const kFolders = ::testing::AddGlobalTestEnvironment(new TestKit::PrivateUserFolders);

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

TEST(SpecialisedCompareFilesTest, ExtensionTestsLookFromTheLastDotOfTheWholePath) {
  struct Case {
    const char* path;
    bool media, version, image;
  };
  const Case cases[] = {
      {"/a/song.MP3", true, false, false},
      {"/a/clip.M4V", true, false, false},   // not offered by the picker, accepted all the same
      {"/a/icon.ICO", false, false, true},   // likewise
      {"/a/Setup.Exe", false, true, false},
      {"/a/driver.drv", false, true, false},
      {"/a/photo.jpeg", false, false, true},
      {"/a/scan.tif", false, false, true},
      {"/data.old/readme", false, false, false},  // the dot is in a folder name
      {"/data.mp3/readme", false, false, false},
      {"/a/noextension", false, false, false},
      {"/a/archive.tar.gz", false, false, false},
      {"/a/song.mp3.bak", false, false, false},
      {"/a/trailingdot.", false, false, false},
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsMediaFile(c.path), c.media) << c.path;
    EXPECT_EQ(IsVersionFile(c.path), c.version) << c.path;
    EXPECT_EQ(IsImageFile(c.path), c.image) << c.path;
  }
  // Every media extension of the picker's wildcard passes the test, and the picker and the
  // "Too Many Files" texts are the command's.
  for (const char* ext : {"wav", "mp3", "mp4", "mkv", "avi", "mov", "flac", "aac", "m4a", "wmv", "wma", "ogg", "opus",
                          "webm"}) {
    EXPECT_NE(kMediaCompareKind.wildcard.find(std::string("*.") + ext), std::string_view::npos) << ext;
    EXPECT_TRUE(IsMediaFile(std::string("/x/f.") + ext)) << ext;
  }
  EXPECT_EQ(kMediaCompareKind.wildcard.find("m4v"), std::string_view::npos);
  EXPECT_EQ(kImageWildcard.find("ico"), std::string_view::npos);
  EXPECT_EQ(kMediaCompareKind.tooManyMessage, "Please select at most 8 files for media comparison.");
  EXPECT_EQ(kVersionCompareKind.tooManyMessage, "Please select at most 8 files for version comparison.");
  EXPECT_EQ(kVersionCompareKind.wildcard,
            "Executables (*.exe;*.dll;*.sys;*.ocx;*.drv)|*.exe;*.dll;*.sys;*.ocx;*.drv|All files (*.*)|*.*");
}

FileInstance Present(const std::string& path) {
  FileInstance instance;
  instance.exists = true;
  instance.absolutePath = path;
  return instance;
}

ComparisonResult RowOf(std::vector<FileInstance> instances) {
  ComparisonResult row;
  row.instances = std::move(instances);
  return row;
}

TEST(SpecialisedCompareFilesTest, TheSelectionGivesEveryAcceptedPresentCopyRowByRowInSourceOrder) {
  const ComparisonResult song = RowOf({Present("/a/song.MP3"), Present("/b/song.MP3"), Present("/c/song.MP3")});
  EXPECT_EQ(SelectedFilesOf({&song}, kMediaCompareKind),
            (std::vector<std::string>{"/a/song.MP3", "/b/song.MP3", "/c/song.MP3"}));

  FileInstance missing;  // not in that source
  FileInstance remote = Present("");  // present, but with no local copy
  const ComparisonResult mixed = RowOf({missing, remote, Present("/c/tool.dll"), Present("/d/notes.txt")});
  EXPECT_EQ(SelectedFilesOf({nullptr, &mixed, nullptr}, kVersionCompareKind),
            std::vector<std::string>{"/c/tool.dll"});
  EXPECT_TRUE(SelectedFilesOf({&mixed}, kMediaCompareKind).empty());
  EXPECT_TRUE(SelectedFilesOf({nullptr}, kMediaCompareKind).empty());  // folder items only

  // Three rows of three copies: nine paths, more than the window takes; nothing is de-duplicated.
  EXPECT_EQ(SelectedFilesOf({&song, &song, &song}, kMediaCompareKind).size(), 9u);
  EXPECT_GT(9u, kMaxComparedFiles);
}

TEST(SpecialisedCompareFilesTest, TheImagePairIsTheFirstTwoPresentImagesLabelledByTheirSources) {
  std::vector<SourceLocation> sources{SourceLocation("/one"), SourceLocation("/two"), SourceLocation("/three")};
  sources[0].displayName = "First";
  sources[2].displayName = "Third";
  FileInstance missing;
  ImagePair pair = ImagePairOfRow(RowOf({Present("/one/photo.png"), missing, Present("/three/photo.png")}), sources);
  EXPECT_EQ(pair.paths, (std::vector<std::string>{"/one/photo.png", "/three/photo.png"}));
  EXPECT_EQ(pair.labels, (std::vector<std::string>{"First", "Third"}));

  // More sources in the row than in the run: the label is empty.
  pair = ImagePairOfRow(RowOf({missing, missing, Present("/3/a.PNG"), Present("/4/a.PNG")}), sources);
  EXPECT_EQ(pair.paths, (std::vector<std::string>{"/3/a.PNG", "/4/a.PNG"}));
  EXPECT_EQ(pair.labels, (std::vector<std::string>{"Third", ""}));

  // Fewer than two present copies, or one of two not an image: not a pair.
  EXPECT_TRUE(ImagePairOfRow(RowOf({Present("/one/p.png"), missing}), sources).paths.empty());
  EXPECT_EQ(ImagePairOfRow(RowOf({Present("/one/p.png"), Present("/two/p.txt")}), sources).paths.size(), 1u);
}

// The search order is docs/USER_GUIDE.md, then USER_GUIDE.md, then README.md in the given folder.
// Each step adds a higher-ranked file and checks that it now wins. A folder with no guide, or an
// empty folder path, gives "".
TEST(DocumentationFileTest, TheGuideInDocsComesFirstThenTheGuideThenTheReadme) {
  ScopedTempDir dir;
  EXPECT_EQ(FindDocumentationFile(dir.Path()), "");
  EXPECT_EQ(FindDocumentationFile(""), "");
  // A directory named README.md is not taken as the readme, so an entry of that name must be a
  // file to count.
  fs::create_directories(dir / "README.md");  // a folder of that name is no guide
  EXPECT_EQ(FindDocumentationFile(dir.Path()), "");
  // The directory has to go before a file of the same name can be written in its place.
  fs::remove(dir / "README.md");
  WriteFile(dir / "README.md", "# Readme\n");
  EXPECT_EQ(FindDocumentationFile(dir.Path()), dir / "README.md");
  WriteFile(dir / "USER_GUIDE.md", "# Guide\n");
  EXPECT_EQ(FindDocumentationFile(dir.Path()), dir / "USER_GUIDE.md");
  fs::create_directories(dir / "docs");
  WriteFile(dir / "docs/USER_GUIDE.md", "# Guide\n");
  EXPECT_EQ(FindDocumentationFile(dir.Path()), dir / "docs/USER_GUIDE.md");
}

// Write returns an owning object, or null with the reason in the error string. The inner scope
// ends that object's life, and the checks after the scope show that its destruction removes both
// files and their folder.
TEST(ClipboardCompareFilesTest, TheTextsLiveInAPrivateFolderUntilTheFilesObjectGoes) {
  std::string folder, pathA, pathB;
  {
    std::string error;
    const auto files = ClipboardCompareFiles::Write("", "one\ntwo\n\xE9", error);
    ASSERT_NE(files, nullptr) << error;
    folder = files->Folder();
    pathA = files->PathA();
    pathB = files->PathB();
    EXPECT_EQ(fs::path(pathA).filename(), "twl_clipboard_A.txt");
    EXPECT_EQ(fs::path(pathB).filename(), "twl_clipboard_B.txt");
    EXPECT_EQ(fs::path(pathA).parent_path(), folder);
    // rfind with position 0 only matches at the start, so this is a starts-with test on the folder
    // name.
    EXPECT_EQ(fs::path(folder).filename().string().rfind("twl_clipboard_", 0), 0u);
    // ModeOf keeps only the permission bits. The folder is owner-only (0700), and each text file
    // can be read and written by its owner alone (0600).
    EXPECT_EQ(ModeOf(folder), 0700u);
    EXPECT_EQ(ModeOf(pathA), 0600u);
    EXPECT_EQ(ModeOf(pathB), 0600u);
    EXPECT_TRUE(fs::exists(pathA));  // an empty text is an empty file
    EXPECT_EQ(ReadFile(pathA), "");
    EXPECT_EQ(ReadFile(pathB), "one\ntwo\n\xE9");  // the bytes, nothing added

    // A second comparison at the same time gets folders of its own.
    const auto second = ClipboardCompareFiles::Write("x", "y", error);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->Folder(), folder);
  }
  // Both objects are gone here, so the files and the folder must no longer exist.
  EXPECT_FALSE(fs::exists(pathA));
  EXPECT_FALSE(fs::exists(pathB));
  EXPECT_FALSE(fs::exists(folder));
}

TEST(ClipboardCompareFilesTest, PastedLineEndsBecomeLineFeeds) {
  // A CRLF pair and a lone CR each become a single LF, an existing LF is left as it is, and an
  // empty text stays empty.
  EXPECT_EQ(ClipboardPaneText("a\r\nb\rc\n"), "a\nb\nc\n");
  EXPECT_EQ(ClipboardPaneText(""), "");
}

// The About texts are fixed tables with 5, 6 and 5 items under their three headings. AboutItemLine
// puts two spaces, an asterisk and a space before an item. The footer is pinned only by its start,
// one inner fragment and its end, so the text between these may change.
TEST(AboutTextsTest, ThreeSectionsOfFiveSixAndFiveItemsAndNeutralFooter) {
  const auto& sections = AboutFeatureSections();
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].heading, "Sources");
  EXPECT_EQ(sections[1].heading, "Comparison");
  EXPECT_EQ(sections[2].heading, "Output");
  EXPECT_EQ(sections[0].items.size(), 5u);
  EXPECT_EQ(sections[1].items.size(), 6u);
  EXPECT_EQ(sections[2].items.size(), 5u);
  EXPECT_EQ(sections[1].items[0], "N-way: compare 2, 3, 4+ sources simultaneously");
  EXPECT_EQ(AboutItemLine("Smart folder alignment"), "  * Smart folder alignment");
  EXPECT_EQ(AboutVersionLine().rfind("Version 1.9.3   -   ", 0), 0u);
  // The version line must hold more than its fixed prefix, so the part after the separator cannot
  // be empty.
  EXPECT_GT(AboutVersionLine().size(), std::string("Version 1.9.3   -   ").size());
  const std::string footer = AboutFooterLine();
  EXPECT_EQ(footer.rfind("Contact: ", 0), 0u);
  EXPECT_NE(footer.find("@example.com  |  Built with "), std::string::npos);
  EXPECT_TRUE(footer.ends_with("  |  wxWidgets 3.2")) << footer;
}

// Add keeps entries in insertion order and returns false for a path already queued, keeping the
// first entry. The size is the file size in bytes, and 0 for a folder or a missing path. The name
// is the last path component.
TEST(FileBrowserQueueTest, EntriesAreUniqueByPathAndKeepTheirOrder) {
  ScopedTempDir dir;
  WriteFile(dir / "a.txt", "12345");
  fs::create_directories(dir / "sub");
  FileBrowserQueue queue;
  EXPECT_TRUE(queue.Add(dir / "a.txt", false));
  EXPECT_TRUE(queue.Add(dir / "sub", true));
  EXPECT_FALSE(queue.Add(dir / "a.txt", false));  // queued already
  EXPECT_TRUE(queue.Add(dir / "gone.bin", false));  // a path that no longer exists is a file of size 0
  EXPECT_TRUE(queue.Add("/", true));
  ASSERT_EQ(queue.Items().size(), 4u);
  EXPECT_EQ(queue.Items()[0].name, "a.txt");
  EXPECT_EQ(queue.Items()[0].size, 5u);
  EXPECT_EQ(queue.Items()[1].name, "sub");
  EXPECT_TRUE(queue.Items()[1].isDirectory);
  EXPECT_EQ(queue.Items()[1].size, 0u);
  EXPECT_EQ(queue.Items()[2].size, 0u);
  EXPECT_FALSE(queue.Items()[2].isDirectory);
  EXPECT_EQ(queue.Items()[3].name, "");  // the root has no last component

  // Remove takes an index and returns false when the index is outside 0 to size-1: -1 and 4 both
  // fail with four entries. Removing index 1 shifts the later entries down, so gone.bin moves from
  // index 2 to index 1.
  EXPECT_FALSE(queue.Remove(-1));
  EXPECT_FALSE(queue.Remove(4));
  EXPECT_TRUE(queue.Remove(1));
  ASSERT_EQ(queue.Items().size(), 3u);
  EXPECT_EQ(queue.Items()[1].name, "gone.bin");
  queue.Clear();
  EXPECT_TRUE(queue.Items().empty());
}

// CompareQueueProblem returns an empty optional when given at least two entries, and a caption and
// message otherwise. FindSimilarProblem looks at the first entry only: no entry, or a folder
// first, is a problem, while a file first passes whatever follows it.
TEST(FileBrowserQueueTest, CompareNeedsTwoEntriesAndFindSimilarAFileFirst) {
  const QueueItem file{"/x/a.txt", false, "a.txt", 1};
  const QueueItem folder{"/x/sub", true, "sub", 0};
  EXPECT_EQ(CompareQueueProblem({})->message, "Please select at least 2 items to compare.");
  EXPECT_EQ(CompareQueueProblem({file})->caption, "Selection Required");
  EXPECT_FALSE(CompareQueueProblem({file, folder}));

  EXPECT_EQ(FindSimilarProblem({})->caption, "Selection Required");
  EXPECT_EQ(FindSimilarProblem({})->message, "Please select a file to find similar files.");
  const auto folderFirst = FindSimilarProblem({folder, file});  // later files do not count
  ASSERT_TRUE(folderFirst);
  EXPECT_EQ(folderFirst->caption, "File Required");
  EXPECT_EQ(folderFirst->message, "Please select a file (not a folder) to find similar files.");
  EXPECT_FALSE(FindSimilarProblem({file, folder}));
}

// Maps each entry to its label, and each separator (command 0) to "-". A whole menu, separators
// included, can then be compared as one vector.
std::vector<std::string> Labels(const std::vector<BrowserMenuEntry>& entries) {
  std::vector<std::string> labels;
  for (const BrowserMenuEntry& entry : entries) labels.push_back(entry.command == 0 ? "-" : std::string(entry.label));
  return labels;
}

// With true (a folder) the menu has no Find Similar entry and ends with opening the folder itself.
// With false (a file) Find Similar sits between two separators and the last entry opens the
// containing folder.
TEST(FileBrowserQueueTest, TheContextMenuOffersTheSimilarSearchForFilesOnly) {
  EXPECT_EQ(Labels(BrowserContextMenu(true)),
            (std::vector<std::string>{"Add to Comparison Queue", "Compare With...", "-", "Open in File Manager"}));
  EXPECT_EQ(Labels(BrowserContextMenu(false)),
            (std::vector<std::string>{"Add to Comparison Queue", "Compare With...", "-", "Find Similar Files...", "-",
                                      "Open Containing Folder"}));
  EXPECT_EQ(FolderToOpen("/x/sub", true), "/x/sub");
  // FolderToOpen returns a folder unchanged and a file's parent, which for a file directly under
  // the root is "/".
  EXPECT_EQ(FolderToOpen("/x/sub/a.txt", false), "/x/sub");
  EXPECT_EQ(FolderToOpen("/top.txt", false), "/");
  // Only the leading all-files pair of the filter is pinned; whatever follows it is not checked.
  EXPECT_EQ(kBrowserSingleTreeFilter.substr(0, 20), "All files (*.*)|*.*|");
}

}  // namespace
}  // namespace Tarnwell
