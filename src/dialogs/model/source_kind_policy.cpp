/*
 * Lists the seven kinds an admin policy can switch off, each with its feature key and the name
 * used in the message. BlockedKindMessage finds the kind's entry by a linear scan, then asks the
 * policy about that one feature only.
 */
#include "dialogs/model/source_kind_policy.h"

#include <array>

namespace Tarnwell {
namespace {

struct KindPolicy {
  SourceKind kind;
  const char* feature;
  const char* kindName;
};

constexpr std::array<KindPolicy, 7> kPolicies = {{
    {SourceKind::Ftp, "ftp_access", "FTP"},
    {SourceKind::S3Bucket, "s3_access", "S3"},
    {SourceKind::GitHub, "github_access", "GitHub"},
    {SourceKind::WebDav, "webdav_access", "WebDAV"},
    {SourceKind::Svn, "svn_access", "SVN"},
    {SourceKind::Dropbox, "dropbox_access", "Dropbox"},
    {SourceKind::OneDrive, "onedrive_access", "OneDrive"},
}};

// Returns a pointer into the static table, or null for the five kinds it does not list.
const KindPolicy* PolicyOf(SourceKind kind) {
  for (const KindPolicy& policy : kPolicies) {
    if (policy.kind == kind) return &policy;
  }
  return nullptr;
}

}  // namespace

std::optional<std::string> BlockedKindMessage(SourceKind kind, const AdminPolicy& policy) {
  const KindPolicy* entry = PolicyOf(kind);
  // A kind with no entry never consults the policy at all.
  if (!entry || !policy.IsFeatureDisabled(entry->feature)) return std::nullopt;
  return std::string(entry->kindName) + " source type has been disabled by your administrator.";
}

}  // namespace Tarnwell
