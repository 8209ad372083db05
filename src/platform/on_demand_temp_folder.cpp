/*
 * Creates its folder on the first Path call, under a mutex, and removes the folder tree on
 * destruction only for the Owner lifetime; a Process folder is left for the process's own cleanup.
 */
#include "platform/on_demand_temp_folder.h"

#include "platform/temp_folder.h"

namespace Tarnwell {

OnDemandTempFolder::~OnDemandTempFolder() {
  if (lifetime_ == TempFolderLifetime::Owner) RemoveTree(path_);
}

std::string OnDemandTempFolder::Path() {
  // Without the lock, two threads could each see an empty path_ on their first call and create two
  // folders.
  std::lock_guard<std::mutex> lock(mutex_);
  if (path_.empty())
    path_ = lifetime_ == TempFolderLifetime::Owner ? MakePrivateTempFolder(prefix_)
                                                   : MakePrivateFolderIn(ProcessTempFolder(), prefix_);
  return path_;
}

std::string OnDemandTempFolder::ExistingPath() {
  std::lock_guard<std::mutex> lock(mutex_);
  return path_;
}

}  // namespace Tarnwell
