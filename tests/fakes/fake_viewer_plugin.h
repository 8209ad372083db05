#pragma once
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "compare/model/file_viewer_plugin.h"

namespace Tarnwell::TestKit {

// A file viewer plugin for tests: handles the extensions it is given, records every
// CreateViewer call, and builds its viewer with makeViewer (none by default, which a model test
// needs: it never builds a window).
class FakeViewerPlugin : public FileViewerPlugin {
 public:
  struct ViewerCall {
    wxWindow* parent = nullptr;
    std::vector<std::string> paths;
    std::vector<std::string> names;
    std::string title;
  };

  FakeViewerPlugin(std::string name, std::set<std::string> extensions, std::string description = {})
      : name_(std::move(name)), extensions_(std::move(extensions)), description_(std::move(description)) {}

  bool CanHandle(const std::string& extension) const override { return extensions_.count(extension) > 0; }

  wxDialog* CreateViewer(wxWindow* parent, const std::vector<std::string>& paths, const std::vector<std::string>& names,
                         const std::string& title) override {
    calls.push_back({parent, paths, names, title});
    return makeViewer ? makeViewer(parent) : nullptr;
  }

  std::string GetName() const override { return name_; }
  std::string GetDescription() const override { return description_; }
  std::string GetExtensions() const override {
    std::string text;
    for (const std::string& extension : extensions_) text += (text.empty() ? "" : ", ") + extension;
    return text;
  }

  std::function<wxDialog*(wxWindow* parent)> makeViewer;
  std::vector<ViewerCall> calls;

 private:
  std::string name_;
  std::set<std::string> extensions_;
  std::string description_;
};

}  // namespace Tarnwell::TestKit
