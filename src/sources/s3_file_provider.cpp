/*
 * Lists and fetches the objects of an S3 bucket below a key prefix. ListFiles sends signed
 * ListObjectsV2 GETs page by page, passing each continuation token back, and AppendPage turns each
 * answer's Key and Size values into entries relative to the prefix, while a ListingBudget bounds
 * the walk. GetFilePath turns a listed path back into prefix + path, signs a GET for it and
 * downloads into a per-source subfolder of the instance's temp folder; refusals are kept per
 * source in failures_.
 */
#include "sources/s3_file_provider.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/logger.h"
#include "core/url_encoding.h"
#include "core/xml_text.h"
#include "platform/path_checks.h"
#include "platform/sha256.h"
#include "sources/listing_budget.h"
#include "sources/listing_failure_text.h"
#include "sources/s3_location.h"

namespace Tarnwell {
namespace {

// Appending '/' makes "docs" match only keys inside that folder, not "docs2/..."; an empty prefix
// stays empty, and then every key matches.
std::string KeyPrefix(const SourceLocation& source) { return source.s3Prefix.empty() ? "" : source.s3Prefix + "/"; }

std::string FirstDecodedValue(const std::string& xml, const std::string& tag) {
  std::vector<std::string> values = ExtractXmlValues(xml, tag);
  return values.empty() ? std::string() : DecodeXmlText(values.front());
}

// Only a whole decimal number that fits int64_t passes; "12a", "-1" or an empty text throw, and
// the exception leaves ListFiles.
int64_t ParseObjectSize(const std::string& text) {
  uint64_t size = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
  if (error != std::errc() || end != text.data() + text.size() || size > INT64_MAX)
    throw std::runtime_error("S3Provider: ListObjects answer holds an invalid Size: " + text);
  return static_cast<int64_t>(size);
}

std::string ListQuery(const std::string& continuationToken, const std::string& keyPrefix) {
  // The same string is signed as the canonical query and sent, so names must stand in ascending
  // order: "continuation-token" sorts before "list-type" and goes first. Example: no token and
  // prefix "docs/" give "list-type=2&prefix=docs%2F".
  std::string query = "list-type=2&prefix=" + UriEncode(keyPrefix);
  return continuationToken.empty() ? query : "continuation-token=" + UriEncode(continuationToken) + "&" + query;
}

// The log and progress text of a refused page, with the service's error code when it sent one.
std::string ListFailure(const HttpResponse& response) {
  std::string text = "S3Provider: ListObjects failed, HTTP " + std::to_string(response.statusCode);
  std::string code = FirstDecodedValue(response.body, "Code");
  if (!code.empty()) text += " (" + code + ")";
  return text;
}

// The reason a first page was refused, in a user's words.
std::string ListingFailureOf(const HttpResponse& response) {
  // Codes without their own wording, and answers without a Code, are left to HttpListingFailure.
  const std::string code = FirstDecodedValue(response.body, "Code");
  if (code == "NoSuchBucket") return "bucket not found";
  if (code == "InvalidAccessKeyId" || code == "SignatureDoesNotMatch")
    return "login refused (HTTP " + std::to_string(response.statusCode) + ")";
  return HttpListingFailure(response, "bucket not found");
}

// Appends the files of one page; a key's i-th Size pairs with its i-th Key. A key outside
// the requested prefix, or whose rest is not a plain relative path ("..", a root, empty or
// "." components), is no file of the source and is skipped with a warning.
void AppendPage(const std::string& body, const std::string& keyPrefix, std::vector<FileInfo>& files) {
  std::vector<std::string> keys = ExtractXmlValues(body, "Key");
  std::vector<std::string> sizes = ExtractXmlValues(body, "Size");
  for (size_t i = 0; i < keys.size(); ++i) {
    std::string key = DecodeXmlText(keys[i]);
    if (key.ends_with('/')) continue;  // a folder marker
    if (!key.starts_with(keyPrefix)) {
      Logger::Instance().Warning("S3Provider: skipped key outside the prefix \"" + keyPrefix + "\": " + key);
      continue;
    }
    // The check runs on the part after the prefix, so "docs/../x" under prefix "docs/" is judged
    // as "../x" and refused.
    if (!IsPlainRelativePath(std::string_view(key).substr(keyPrefix.size()))) {
      Logger::Instance().Warning("S3Provider: skipped key that is no plain path below the prefix \"" + keyPrefix +
                                 "\": " + key);
      continue;
    }
    FileInfo file;
    file.relativePath = key.substr(keyPrefix.size());
    file.name = file.relativePath;
    // Sizes pair by index, so when a page holds fewer Size values than Key values, the trailing
    // keys get size 0.
    file.size = i < sizes.size() ? ParseObjectSize(sizes[i]) : 0;
    files.push_back(std::move(file));
  }
}

}  // namespace

std::vector<FileInfo> S3FileProvider::ListFiles(const SourceLocation& source, const ScanOptions& options,
                                                ProgressCallback progress) {
  // Cleared first, so a failure recorded by an earlier listing of this source does not outlive a
  // later success.
  failures_.Set(source, "");
  if (source.s3Bucket.empty() || source.s3AccessKeyId.empty() || source.s3SecretAccessKey.empty()) {
    Logger::Instance().Error("S3Provider: missing bucket or credentials");
    failures_.Set(source, "missing bucket or credentials");
    return {};
  }
  const std::string host = S3EndpointHost(source);
  const std::string keyPrefix = KeyPrefix(source);
  if (progress) progress("Listing S3 objects: " + source.s3Bucket, 0);

  std::vector<FileInfo> files;
  std::string token;
  ListingBudget budget(options, "s3://" + source.s3Bucket + "/" + keyPrefix);
  for (int pages = 1;; ++pages) {
    // Asked before each request; once it refuses, no further page is sent.
    if (!budget.MayRequest()) break;
    HttpResponse response = SignedGet(host, "/", ListQuery(token, keyPrefix), source.s3Region, source.s3AccessKeyId,
                                      source.s3SecretAccessKey);
    if (response.statusCode < 200 || response.statusCode > 299) {
      std::string failure = ListFailure(response);
      Logger::Instance().Error(failure);
      if (progress) progress(failure, 0);
      // Recorded only while nothing is listed, so a source whose later page fails still counts as
      // listed, with the pages before it.
      if (files.empty()) failures_.Set(source, ListingFailureOf(response));
      break;
    }
    const size_t before = files.size();
    AppendPage(response.body, keyPrefix, files);
    // Each page counts its files plus one; e.g. 1000 keys, 3 of them folder markers, count 997 + 1
    // = 998.
    if (!budget.Count(static_cast<int64_t>(files.size() - before) + 1)) break;  // a page counts as a folder
    // pages % 90 keeps the value below 90, restarting at 0 on page 90, so 100 is left for the end.
    if (progress) progress("S3: " + std::to_string(files.size()) + " objects...", pages % 90);
    std::vector<std::string> truncated = ExtractXmlValues(response.body, "IsTruncated");
    // A missing IsTruncated, or any value but "true", makes this the last page.
    if (truncated.empty() || truncated.front() != "true") break;
    std::string next = FirstDecodedValue(response.body, "NextContinuationToken");
    // An empty token, or one equal to the last, would ask for the same page again, so the loop
    // stops.
    if (next.empty() || next == token) break;
    token = std::move(next);
  }
  // When ReportIfStopped answers true, the pages already read are dropped and an empty list is
  // returned.
  if (budget.ReportIfStopped(progress, "S3Provider")) return {};
  if (progress) progress("S3: " + std::to_string(files.size()) + " objects listed", 100);
  return files;
}

std::string S3FileProvider::GetFilePath(const SourceLocation& source, const std::string& relativePath) {
  // Refused before any folder is made or request sent, so relativePath cannot climb out of the
  // prefix or the source's folder.
  if (!IsPlainRelativePath(relativePath)) {
    Logger::Instance().Warning("S3Provider: path traversal attempt blocked: " + relativePath);
    return {};
  }
  // The reverse of ListFiles: "a/b.txt" under prefix "docs" is the key "docs/a/b.txt".
  const std::string objectKey = KeyPrefix(source) + relativePath;
  const std::string host = S3EndpointHost(source);
  const std::string path = "/" + PercentEncodePath(objectKey);

  std::string folder = downloads_.Path();
  if (folder.empty()) {
    Logger::Instance().Error("S3Provider: cannot create a download folder for " + objectKey);
    return {};
  }
  // One folder per endpoint and prefix keeps two sources that share this provider apart.
  std::string sourceFolder = JoinPath(folder, Sha256Hex(host + "\n" + KeyPrefix(source)).substr(0, 16));
  std::string local = JoinPath(sourceFolder, relativePath);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(local).parent_path(), ec);

  // Signed with an empty query, matching the URL below, which carries none.
  SigV4Headers headers = SignRequest("GET", host, path, "", source.s3Region, source.s3AccessKeyId,
                                     source.s3SecretAccessKey);
  // When ec is set the || stops before DownloadToFile, so no request goes out for a folder that
  // could not be made.
  if (ec || !SignedClient(headers).DownloadToFile("https://" + host + path, local)) {
    Logger::Instance().Error("S3Provider: failed to download " + objectKey);
    return {};
  }
  return local;
}

}  // namespace Tarnwell
