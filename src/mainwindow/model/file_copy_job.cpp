/*
 * Runs one overwriting SafeCopyFile on a worker thread started by the constructor, with the
 * atomics as the only state the two threads share. Finish joins the thread and then decides the
 * outcome.
 */
#include "mainwindow/model/file_copy_job.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "core/safe_copy.h"

namespace Tarnwell {
namespace {

bool ExistsAnything(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as existing; a failed query
  // counts as absent rather than throwing.
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

FileCopyJob::FileCopyJob(std::string source, std::string destination)
    : source_(std::move(source)),
      destination_(std::move(destination)),
      destinationExisted_(ExistsAnything(destination_)),
      thread_([this] {
        bool copied = false;
        try {
          copied = SafeCopyFile(source_, destination_, true, &cancel_);
        } catch (...) {
          Logger::Instance().Error("FileCopyJob: the copy of " + source_ + " failed unexpectedly");
        }
        result_.store(copied);
        done_.store(true);
      }) {}

FileCopyJob::~FileCopyJob() {
  if (thread_.joinable()) thread_.join();
}

bool FileCopyJob::Finish() {
  if (thread_.joinable()) thread_.join();
  if (cancel_.load() == 0) return result_.load();
  // Only a destination this job created is removed, and only when the copy reported success.
  if (!destinationExisted_ && result_.load()) ::unlink(destination_.c_str());  // a failure to remove is ignored
  return false;
}

}  // namespace Tarnwell
