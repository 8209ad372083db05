#pragma once
#include <string>
#include <vector>

#include "platform/process_runner.h"
#include "records/source_provider.h"
#include "sources/listing_failures.h"
#include "sources/provider_adapter.h"
#include "sources/remote_file_cache.h"

namespace Tarnwell {

// Reads a Subversion repository (type SVN) through the svn command-line client: one
// "svn list" of the whole tree per listing, one "svn export" per file. Uses the source's
// `location` (the URL of the listed folder), `gitRef` (the peg revision, empty for HEAD),
// and `userName` / `password` (used when userName is not empty).
//
// Every run passes "--non-interactive" and "--config-dir" with a private folder of this
// instance, so svn never prompts and never reads or writes the user's ~/.subversion. With a
// user name, the options are "--username" <user> "--password-from-stdin" "--no-auth-cache":
// the password is written to svn's standard input, never put on its command line.
// Every target ends with "@" + gitRef, or a bare "@" when gitRef is empty, so names holding
// '@' ("icon@2x.png") are never read as peg revisions.
class SvnProvider {
 public:
  static constexpr const char* kName = "SVN";  // the adapter's GetName

  // The files of the tree below `location`, with name and relativePath both the path that
  // svn lists ('/' separators) and the listed size. Progress: "Querying SVN..." at 0, then
  // "Done" at 100 (also when svn is missing or fails; the list is then empty, and a failing
  // svn's first error line is reported at 0 before "Done" and logged as a warning).
  // Arguments: "list" "--xml" "--depth" "infinity" "--non-interactive" "--config-dir" <dir>
  // [credentials] <location>@<gitRef>.
  std::vector<FileInfo> ListFiles(const SourceLocation& location, ProgressCallback progress);

  // A local copy of relativePath, exported anew by every call into this instance's cache
  // folder, or empty when the path is refused (rooted: "SvnProvider: absolute path blocked: "
  // + path; a ".." component: "SvnProvider: path traversal attempt blocked: " + path; both
  // logged as warnings, no process started) or the export fails; a failed export never
  // hands out an earlier copy. svn exports to a fresh staging folder and the finished file
  // is renamed into place. Arguments: "export" "--force" <file URL>@<gitRef> <staging file>@
  // "--non-interactive" "--config-dir" <dir> [credentials]; the file URL is `location`, '/'
  // and relativePath with its bytes %-encoded except letters, digits, "-._~/".
  // Safe to call from several threads at once.
  std::string GetFilePath(const SourceLocation& location, const std::string& relativePath);
  // Why the last ListFiles of location found nothing because it could not be listed; empty
  // when it was listed.
  std::string ListingFailure(const SourceLocation& location) const { return failures_.Of(location); }

  // The svn client on PATH; empty when there is none.
  static std::string FindSvnExecutable();

  // Runs svn with the arguments (after the program name), writing input to its standard
  // input. The warning "svn not found" and a result that did not start when there is no svn.
  static ProcessResult RunSvn(const std::vector<std::string>& arguments, const std::string& input);

  // The file entries of "svn list --xml" output: entries whose kind is exactly "file" and
  // that have a name; names have their XML references decoded; size 0 without a size
  // element. A size that is not a decimal number, or one beyond 64 bits, throws
  // std::invalid_argument / std::out_of_range.
  static std::vector<FileInfo> ParseListXml(const std::string& xml);

 private:
  // "--non-interactive" "--config-dir" <dir> and the credential options of the source;
  // empty when the private folder cannot be made.
  std::vector<std::string> CommonOptions(const SourceLocation& location);

  RemoteFileCache cache_{"twl_svn_cache_"};
  ListingFailures failures_;
};

// The provider of SVN sources.
using SvnAdapter = ProviderAdapter<SvnProvider>;

}  // namespace Tarnwell
