#pragma once
#include <string>

#include "records/source_location.h"

namespace Tarnwell {

// The setting that holds the storage service's domain, the part of an S3 endpoint host after
// the region ("amazonaws.com" when unset or empty; a test points it at "localhost:<port>").
inline constexpr const char* kS3ServiceDomainSetting = "S3/ServiceDomain";
inline constexpr const char* kDefaultS3ServiceDomain = "amazonaws.com";

// The S3 source a user types as "[s3://]bucket[/prefix][@region]": type S3_BUCKET, the bucket
// (before the first '/'), the prefix (after it, one trailing '/' dropped), the region (after
// the last '@', else "us-east-1"), the key pair given, location the unchanged text and
// displayName "S3: bucket[/prefix]". An empty key falls back to AWS_ACCESS_KEY_ID /
// AWS_SECRET_ACCESS_KEY, and the region "us-east-1" to AWS_DEFAULT_REGION, when set.
SourceLocation MakeS3Location(const std::string& text, const std::string& accessKeyId,
                              const std::string& secretAccessKey);

// The regional virtual-hosted endpoint of the source's bucket:
// bucket + ".s3." + region + "." + the service domain setting.
std::string S3EndpointHost(const SourceLocation& location);

}  // namespace Tarnwell
