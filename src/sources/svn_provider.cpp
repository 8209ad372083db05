/*
 * Drives the svn command-line client for Subversion sources. CommonOptions gives every run a
 * private config folder and, with a user name, credential options whose password RunSvn writes to
 * standard input. ListFiles runs one recursive "svn list --xml", parses it with ParseListXml and
 * records failures. GetFilePath exports one file into a fresh staging folder, then renames it into
 * the cache.
 */
#include "sources/svn_provider.h"

#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "core/url_encoding.h"
#include "platform/path_checks.h"
#include "platform/temp_folder.h"
#include "sources/listing_failure_text.h"

namespace Tarnwell {
namespace {

// A target with its peg revision; a bare "@" keeps an '@' in the path from being read as one.
std::string PegTarget(const std::string& target, const std::string& revision) { return target + "@" + revision; }

std::string FileUrl(const SourceLocation& location, const std::string& relativePath) {
  std::string url = location.location;
  if (!url.empty() && url.back() != '/') url += '/';
  return url + PercentEncodePath(relativePath);
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// What the source's password run writes to svn's standard input.
std::string CredentialInput(const SourceLocation& location) {
  // The password is sent only when a user name was given, matching CommonOptions, which adds
  // --password-from-stdin only then.
  return location.userName.empty() ? std::string() : location.password;
}

}  // namespace

std::string SvnProvider::FindSvnExecutable() { return FindProgramOnPath("svn"); }

ProcessResult SvnProvider::RunSvn(const std::vector<std::string>& arguments, const std::string& input) {
  std::string svn = FindSvnExecutable();
  if (svn.empty()) {
    Logger::Instance().Warning("svn not found");
    return {};
  }
  ProcessRequest request;
  request.arguments.push_back(svn);
  request.arguments.insert(request.arguments.end(), arguments.begin(), arguments.end());
  request.input = input;
  // Our texts are UTF-8; svn converts its arguments from the locale's encoding.
  request.environment = {{"LC_ALL", "C.UTF-8"}};
  return RunProcess(request);
}

std::vector<std::string> SvnProvider::CommonOptions(const SourceLocation& location) {
  std::string folder = cache_.Folder();
  if (folder.empty()) {
    Logger::Instance().Warning("SvnProvider: cannot create a private folder for svn");
    return {};
  }
  // The config folder lies inside this instance's private cache folder, so svn neither reads nor
  // writes the user's own configuration.
  std::vector<std::string> options = {"--non-interactive", "--config-dir", folder + "/config"};
  if (!location.userName.empty())
    options.insert(options.end(), {"--username", location.userName, "--password-from-stdin", "--no-auth-cache"});
  return options;
}

std::vector<FileInfo> SvnProvider::ListFiles(const SourceLocation& location, ProgressCallback progress) {
  if (progress) progress("Querying SVN...", 0);
  // Clearing the failure first means a later successful listing erases an earlier reason.
  failures_.Set(location, "");
  std::vector<FileInfo> files;
  std::vector<std::string> options = CommonOptions(location);
  if (options.empty()) failures_.Set(location, "cannot create a private folder for svn");
  if (!options.empty()) {
    std::vector<std::string> arguments = {"list", "--xml", "--depth", "infinity"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    arguments.push_back(PegTarget(location.location, location.gitRef));
    // A result that never started, because no svn was found or it could not run, lands in the last
    // branch.
    ProcessResult result = RunSvn(arguments, CredentialInput(location));
    if (result.started && result.exitCode == 0) {
      files = ParseListXml(result.output);
    } else if (result.started) {
      const std::string failure = "SvnProvider: " + FirstLine(result.errorOutput);
      // The location passes through RemoveUrlUserInfo before it is logged.
      Logger::Instance().Warning(failure + " (" + RemoveUrlUserInfo(location.location, nullptr, nullptr) + ")");
      if (progress) progress(failure, 0);
      failures_.Set(location, SvnListingFailure(result.errorOutput));
    } else {
      failures_.Set(location, "svn is not installed");
    }
  }
  if (progress) progress("Done", 100);
  return files;
}

std::string SvnProvider::GetFilePath(const SourceLocation& location, const std::string& relativePath) {
  if (IsRootedPath(relativePath)) {
    Logger::Instance().Warning("SvnProvider: absolute path blocked: " + relativePath);
    return {};
  }
  if (HasParentComponent(relativePath)) {
    Logger::Instance().Warning("SvnProvider: path traversal attempt blocked: " + relativePath);
    return {};
  }
  if (relativePath.empty()) return {};
  std::vector<std::string> options = CommonOptions(location);
  // The cache key joins location and revision with a line feed, so the same path at two revisions
  // gets separate copies.
  std::string target = options.empty() ? std::string() : cache_.PathFor(location.location + "\n" + location.gitRef, relativePath);
  // A fresh staging folder per call keeps concurrent exports of one path apart.
  std::string staging = target.empty() ? std::string() : MakePrivateFolderIn(cache_.Folder(), "export_");
  if (staging.empty()) return {};

  const std::string staged = staging + "/file";
  // The bare trailing '@' on the staging file keeps an '@' in the staging path from being read as
  // a peg revision.
  std::vector<std::string> arguments = {"export", "--force", PegTarget(FileUrl(location, relativePath), location.gitRef),
                                        PegTarget(staged, "")};
  arguments.insert(arguments.end(), options.begin(), options.end());
  ProcessResult result = RunSvn(arguments, CredentialInput(location));
  std::error_code ec;
  // A versioned symlink is exported as a link: only a plain file is a copy of the content.
  bool exported = result.started && result.exitCode == 0 &&
                  std::filesystem::is_regular_file(std::filesystem::symlink_status(staged, ec));
  if (exported) std::filesystem::rename(staged, target, ec);
  // The staging folder is removed whether the export and rename succeeded or not.
  RemoveTree(staging);
  // The target is returned only when both the export and the rename succeeded, so a failed call
  // never hands out a copy left by an earlier one.
  return exported && !ec ? target : std::string();
}

}  // namespace Tarnwell
