#include "sources/s3_location.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::ScopedEnv;

struct NoAwsEnvironment {
  ScopedEnv key{"AWS_ACCESS_KEY_ID", nullptr};
  ScopedEnv secret{"AWS_SECRET_ACCESS_KEY", nullptr};
  ScopedEnv region{"AWS_DEFAULT_REGION", nullptr};
};

TEST(S3LocationTest, SplitsBucketPrefixAndRegion) {
  NoAwsEnvironment clean;
  struct Case {
    std::string text, bucket, prefix, region, displayName;
  };
  const Case cases[] = {
      {"s3://media/photos/2024/@eu-west-1", "media", "photos/2024", "eu-west-1", "S3: media/photos/2024"},
      {"media/photos/2024/@eu-west-1", "media", "photos/2024", "eu-west-1", "S3: media/photos/2024"},
      {"media", "media", "", "us-east-1", "S3: media"},
      {"s3://media/", "media", "", "us-east-1", "S3: media"},
      {"S3://media", "S3:", "/media", "us-east-1", "S3: S3://media"},
      {"s3://b/we@ird/p@ap-south-1", "b", "we@ird/p", "ap-south-1", "S3: b/we@ird/p"},
  };
  for (const Case& c : cases) {
    SourceLocation source = MakeS3Location(c.text, "AK", "SK");
    EXPECT_EQ(source.type, S3_BUCKET) << c.text;
    EXPECT_EQ(source.s3Bucket, c.bucket) << c.text;
    EXPECT_EQ(source.s3Prefix, c.prefix) << c.text;
    EXPECT_EQ(source.s3Region, c.region) << c.text;
    EXPECT_EQ(source.displayName, c.displayName) << c.text;
    EXPECT_EQ(source.location, c.text);
    EXPECT_EQ(source.s3AccessKeyId, "AK");
    EXPECT_EQ(source.s3SecretAccessKey, "SK");
  }
}

TEST(S3LocationTest, EnvironmentFillsWhatIsMissing) {
  {
    NoAwsEnvironment clean;
    SourceLocation source = MakeS3Location("media", "", "");
    EXPECT_EQ(source.s3AccessKeyId, "");
    EXPECT_EQ(source.s3SecretAccessKey, "");
    EXPECT_EQ(source.s3Region, "us-east-1");
  }
  ScopedEnv key("AWS_ACCESS_KEY_ID", "ENVKEY");
  ScopedEnv secret("AWS_SECRET_ACCESS_KEY", "ENVSECRET");
  ScopedEnv region("AWS_DEFAULT_REGION", "eu-central-1");
  SourceLocation fromEnvironment = MakeS3Location("media", "", "");
  EXPECT_EQ(fromEnvironment.s3AccessKeyId, "ENVKEY");
  EXPECT_EQ(fromEnvironment.s3SecretAccessKey, "ENVSECRET");
  EXPECT_EQ(fromEnvironment.s3Region, "eu-central-1");
  EXPECT_EQ(MakeS3Location("media@us-east-1", "", "").s3Region, "eu-central-1");

  SourceLocation given = MakeS3Location("media@ap-south-1", "AK", "SK");
  EXPECT_EQ(given.s3AccessKeyId, "AK");
  EXPECT_EQ(given.s3SecretAccessKey, "SK");
  EXPECT_EQ(given.s3Region, "ap-south-1");
}

}  // namespace
}  // namespace Tarnwell
