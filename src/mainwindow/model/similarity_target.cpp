/*
 * Returns whatever FirstPresentLocalPath gives for the row, adding no rule of its own.
 */
#include "mainwindow/model/similarity_target.h"

#include "mainwindow/model/present_local_path.h"

namespace Tarnwell {

std::string SimilarityTargetOf(const ComparisonResult& row) { return FirstPresentLocalPath(row); }

}  // namespace Tarnwell
