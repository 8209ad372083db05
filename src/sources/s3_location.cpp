/*
 * Builds S3 source locations from the text a user types, and derives each bucket's endpoint host
 * from the location and the service domain setting.
 */
#include "sources/s3_location.h"

#include <cstdlib>
#include <optional>

#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

void FallBackToEnvironment(std::string& field, const char* variable) {
  if (const char* value = std::getenv(variable)) field = value;
}

}  // namespace

SourceLocation MakeS3Location(const std::string& text, const std::string& accessKeyId,
                              const std::string& secretAccessKey) {
  SourceLocation source;
  source.type = S3_BUCKET;
  source.s3Region = "us-east-1";
  source.s3AccessKeyId = accessKeyId;
  source.s3SecretAccessKey = secretAccessKey;

  std::string rest = text.starts_with("s3://") ? text.substr(5) : text;
  if (size_t at = rest.rfind('@'); at != std::string::npos) {
    source.s3Region = rest.substr(at + 1);
    rest.erase(at);
  }
  if (size_t slash = rest.find('/'); slash != std::string::npos) {
    source.s3Bucket = rest.substr(0, slash);
    source.s3Prefix = rest.substr(slash + 1);
  } else {
    source.s3Bucket = rest;
  }
  if (source.s3Prefix.ends_with('/')) source.s3Prefix.pop_back();

  source.location = text;
  source.displayName = "S3: " + source.s3Bucket + (source.s3Prefix.empty() ? "" : "/" + source.s3Prefix);

  if (source.s3AccessKeyId.empty()) FallBackToEnvironment(source.s3AccessKeyId, "AWS_ACCESS_KEY_ID");
  if (source.s3SecretAccessKey.empty()) FallBackToEnvironment(source.s3SecretAccessKey, "AWS_SECRET_ACCESS_KEY");
  // Any region equal to "us-east-1", typed or defaulted, yields to AWS_DEFAULT_REGION when that
  // variable is set.
  if (source.s3Region == "us-east-1") FallBackToEnvironment(source.s3Region, "AWS_DEFAULT_REGION");
  return source;
}

std::string S3EndpointHost(const SourceLocation& location) {
  // Read on every call, so a changed setting applies to the next request; bucket "media", region
  // "eu-west-1" and no setting give "media.s3.eu-west-1.amazonaws.com".
  std::optional<std::string> domain = SettingsStore::Instance().Get(kS3ServiceDomainSetting);
  return location.s3Bucket + ".s3." + location.s3Region + "." +
         (domain && !domain->empty() ? *domain : kDefaultS3ServiceDomain);
}

}  // namespace Tarnwell
