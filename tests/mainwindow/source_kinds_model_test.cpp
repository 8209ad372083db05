// Column titles of every source kind and which viewer files the line-ending fix may rewrite.
#include <gtest/gtest.h>

#include "mainwindow/model/result_columns.h"
#include "viewer/model/line_ending_check.h"

namespace Tarnwell {
namespace {

TEST(SourceKindsModel, AColumnTitleNamesTheKindAloneWhenThereIsNoPath) {
  struct Case {
    std::string displayName;
    std::string label;
  } cases[] = {
      {"Dropbox: /", "Dropbox"},
      {"OneDrive: /", "OneDrive"},
      {"Dropbox: /Photos", "Photos"},
      {"/home/u/docs/", "docs"},
      {"Clipboard", "Clipboard"},
      {": /", "S2"},
  };
  for (const Case& c : cases) {
    SourceLocation source;
    source.displayName = c.displayName;
    EXPECT_EQ(SourceColumnLabel(source, 1), c.label) << c.displayName;
  }
  SourceLocation dropbox;
  dropbox.displayName = "Dropbox: /";
  EXPECT_EQ(ResultColumns({dropbox}).at(4).title, "Size (Dropbox)");
}

TEST(SourceKindsModel, OnlyFilesInLocalFoldersMayBeFixed) {
  EXPECT_TRUE(AllInLocalFolders({0, 1}, {}));  // the opener named no copies
  EXPECT_TRUE(AllInLocalFolders({0, 2}, {true, false, true}));
  EXPECT_FALSE(AllInLocalFolders({0, 1}, {true, false}));
  EXPECT_FALSE(AllInLocalFolders({0, 3}, {true, true}));
}

}  // namespace
}  // namespace Tarnwell
