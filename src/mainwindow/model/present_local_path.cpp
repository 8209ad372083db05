/*
 * Returns the absolute path of a row's first existing instance that has one.
 */
#include "mainwindow/model/present_local_path.h"

namespace Tarnwell {

std::string FirstPresentLocalPath(const ComparisonResult& row) {
  for (const FileInstance& instance : row.instances) {
    if (instance.exists && !instance.absolutePath.empty()) return instance.absolutePath;
  }
  return {};
}

}  // namespace Tarnwell
