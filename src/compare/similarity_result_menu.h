#pragma once

class wxMenu;

namespace Tarnwell {

// The result list's context menu, built anew for each right click: "Open File", "View Diff",
// a separator, "Copy File...", "Delete File", a separator, "Show in File Manager" and
// "Copy Path", with SimilaritySearchDialog's menu ids. The caller owns it.
wxMenu* NewResultMenu();

}  // namespace Tarnwell
