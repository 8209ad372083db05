#pragma once
#include <string>
#include <vector>

#include "engine/similarity/similarity_matcher.h"

namespace Tarnwell {

// A text matcher that splits each file into items (words, lines) and scores a pair by the
// Jaccard index of the two item sets: items in both / items in either. Two empty files, or
// two files without items, score 1.0; one empty against one that is not, 0.0. A file that
// is missing, not a regular file or unreadable scores 0.0 against anything.
class TextSetMatcher : public SimilarityMatcher {
 public:
  // What a score needs of one file, read once however many pairs the file is in.
  struct ItemSet {
    bool readable = false;           // a regular file whose bytes could be read
    bool emptyText = false;          // it holds no bytes
    std::vector<std::string> items;  // its items, sorted, each once
  };

  double Similarity(const std::string& path1, const std::string& path2) const final;

  // The item set of the file at path (an ERROR line in the log when it can't be read).
  ItemSet ItemSetOfFile(const std::string& path) const;
  // The score of two files from their item sets, as Similarity gives it.
  static double Similarity(const ItemSet& set1, const ItemSet& set2);

  // The items of a text in text order, duplicates kept.
  virtual std::vector<std::string> SplitItems(const std::string& text) const = 0;

  // |A ∩ B| / |A ∪ B| of the two lists taken as sets; 1.0 when both are empty.
  static double JaccardIndex(const std::vector<std::string>& items1, const std::vector<std::string>& items2);
};

}  // namespace Tarnwell
