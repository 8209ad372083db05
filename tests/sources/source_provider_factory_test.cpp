/*
 * Checks that SourceProviderFactory::Create hands a local folder to LocalFileProvider, which can
 * compare content and lists the folder's one file, and that an unknown type number still gets that
 * provider.
 */
#include "sources/source_provider_factory.h"

#include <gtest/gtest.h>

#include "support/test_support.h"

namespace Tarnwell {
namespace {

TEST(SourceProviderFactoryTest, LocalAndUnknownTypesGetTheLocalProvider) {
  TestKit::ScopedTempDir dir;
  TestKit::WriteFile(dir / "a.txt", "x");
  SourceLocation local(dir.Path());
  std::unique_ptr<ISourceProvider> provider = SourceProviderFactory::Create(local);
  ASSERT_NE(provider, nullptr);
  EXPECT_EQ(provider->GetName(), "LocalFileProvider");
  EXPECT_TRUE(provider->CanCompareContent());
  EXPECT_EQ(provider->ListFiles(local, ScanOptions{}, nullptr).size(), 1u);

  SourceLocation unknown = local;
  // The type 42 is unknown, so the same folder still gets LocalFileProvider, yet the listing comes
  // back empty and the progress callback is never called.
  unknown.type = 42;
  provider = SourceProviderFactory::Create(unknown);
  EXPECT_EQ(provider->GetName(), "LocalFileProvider");
  bool reported = false;
  EXPECT_TRUE(provider->ListFiles(unknown, ScanOptions{}, [&](const std::string&, int) { reported = true; }).empty());
  EXPECT_FALSE(reported);
}

}  // namespace
}  // namespace Tarnwell
