#include "mainwindow/model/similarity_target.h"

namespace Tarnwell {

std::string SimilarityTargetOf(const ComparisonResult& row) {
  for (const FileInstance& instance : row.instances) {
    if (instance.exists && !instance.absolutePath.empty()) return instance.absolutePath;
  }
  return {};
}

}  // namespace Tarnwell
