// How the history dialog shows a stored comparison.
#include "dialogs/model/restore_session_model.h"

#include <gtest/gtest.h>

namespace Tarnwell {
namespace {

TEST(RestoreSessionModelTest, SourceNamesAreJoinedOrSaidToBeMissing) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "(no source info)"},
      {{""}, "(no source info)"},
      {{"/data/left"}, "/data/left"},
      {{"/data/left", "git: repo @ main", "Ünïcode"}, "/data/left  |  git: repo @ main  |  Ünïcode"},
      {{"", "right"}, "  |  right"},  // a missing name reads as empty, its separator stays
  };
  for (const auto& [names, joined] : cases) EXPECT_EQ(JoinedSourceNames(names), joined);
}

TEST(RestoreSessionModelTest, CellsAndHintOfAStoredSession) {
  const StoredSession session{42, "2024-01-02 03:04:05", 3, 12345, {"a", "b", "c"}};
  EXPECT_EQ(StoredSessionCells(session),
            (std::array<std::string, 4>{"2024-01-02 03:04:05", "3", "12345", "a  |  b  |  c"}));
  EXPECT_EQ(StoredSessionHint(session), "Session 42  -  3 source(s), 12345 file(s) compared");
}

}  // namespace
}  // namespace Tarnwell
