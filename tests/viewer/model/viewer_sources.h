#pragma once
#include <string>
#include <vector>

#include "viewer/model/viewer_inputs.h"

namespace Tarnwell::TestKit {

// One pane source per content: a text control and an info line, no path.
inline std::vector<ViewerPaneSource> SourcesWith(const std::vector<std::string>& contents) {
  std::vector<ViewerPaneSource> sources(contents.size());
  for (size_t i = 0; i < contents.size(); ++i) sources[i].content = contents[i];
  return sources;
}

}  // namespace Tarnwell::TestKit
