#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/http_client.h"
#include "core/url_encoding.h"
#include "platform/on_demand_temp_folder.h"
#include "records/source_provider.h"
#include "sources/listing_failures.h"

namespace Tarnwell {

// SigV4's UriEncode of query values and key segments: PercentEncode ("a b/c~d" gives
// "a%20b%2Fc~d"); a key path is sent as PercentEncodePath of the key.
inline std::string UriEncode(std::string_view text) { return PercentEncode(text); }

// The four header values of one request signed with AWS Signature Version 4.
struct SigV4Headers {
  std::string authorization;  // "Authorization"
  std::string amzDate;        // "x-amz-date": the request time, "%Y%m%dT%H%M%SZ" (UTC)
  std::string contentSha256;  // "x-amz-content-sha256": the hash of the empty payload
  std::string host;           // "Host": the host name that was signed
};

// The provider of S3 sources (type S3_BUCKET): the objects below a key prefix of a bucket,
// listed with ListObjectsV2 and downloaded on demand, every request signed with SigV4 and
// sent over https to S3EndpointHost (sources/s3_location.h). The key pair is read from the
// location at every call. Downloads go to a private temp folder of this instance
// ("twl_s3_…"), removed with everything in it when the provider is destroyed.
class S3FileProvider : public ISourceProvider {
 public:
  // Every object below s3Prefix + "/" (all objects for an empty prefix), page after page:
  // relativePath and name are the key without that prefix, size the object's Size, no time.
  // Keys ending in '/' (folder markers) are skipped; filter rules are not applied.
  // Progress: "Listing S3 objects: " + bucket at 0, "S3: N objects..." after each page,
  // "S3: N objects listed" at 100. A missing bucket or key logs "S3Provider: missing bucket
  // or credentials" and gives nothing. A refused page logs and reports "S3Provider:
  // ListObjects failed, HTTP " + status (+ the service's error code) and ends the listing
  // with the pages before it. A Size that is no number throws std::runtime_error.
  std::vector<FileInfo> ListFiles(const SourceLocation& source, const ScanOptions& options,
                                  ProgressCallback progress) override;

  // Downloads the object of relativePath (as listed) again on every call and returns the
  // local copy, its path keeping the key's structure; a failed download returns empty and
  // leaves no partial file. A rooted path or one with an empty, "." or ".." component is
  // refused with a WARNING. Safe to call from several threads at once.
  std::string GetFilePath(const SourceLocation& source, const std::string& relativePath) override;

  // Why the last ListFiles of source found nothing: "bucket not found", "login refused (HTTP
  // 403)", "certificate not trusted", "could not connect", ...; empty when it was listed.
  std::string ListingFailure(const SourceLocation& source) override { return failures_.Of(source); }

  bool CanCompareContent() override { return true; }
  std::string GetName() override { return "S3"; }

  // Signs a request without a body (SigV4, header form, service "s3"; signed headers
  // host;x-amz-content-sha256;x-amz-date). canonicalUri is the request path with every key
  // segment UriEncoded; canonicalQuery the query as sent, its names in ascending order and
  // its values UriEncoded. The date stamp and the request time come from the one reading now.
  static SigV4Headers SignRequest(const std::string& method, const std::string& host, const std::string& canonicalUri,
                                  const std::string& canonicalQuery, const std::string& region,
                                  const std::string& accessKeyId, const std::string& secretAccessKey,
                                  std::chrono::system_clock::time_point now = std::chrono::system_clock::now());

  // A new client carrying the signed headers "Authorization", "Host", "x-amz-content-sha256"
  // and "x-amz-date".
  static HttpClient SignedClient(const SigV4Headers& headers);

  // Signs a GET and sends it, on its own client, to "https://" + host + canonicalUri
  // ["?" + query]. The response as it came (status 0 and an error text when none arrived).
  static HttpResponse SignedGet(const std::string& host, const std::string& canonicalUri, const std::string& query,
                                const std::string& region, const std::string& accessKeyId,
                                const std::string& secretAccessKey);

 private:
  OnDemandTempFolder downloads_{"twl_s3_"};
  ListingFailures failures_;
};

}  // namespace Tarnwell
