// The plugin registry: which plugin a lookup finds, the source texts, and the order of the
// teardown at exit.
#include "compare/model/file_viewer_plugin_registry.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "compare/model/viewer_extension.h"
#include "fakes/fake_viewer_plugin.h"

namespace Tarnwell {
namespace {

using TestKit::FakeViewerPlugin;

// Keeps a raw pointer before the registry takes ownership, so tests can flip enabled later; the
// pointer stays valid only while the registry lives.
FakeViewerPlugin* Add(FileViewerPluginRegistry& registry, const std::string& name, std::set<std::string> extensions,
                      bool enabled = true) {
  auto plugin = std::make_unique<FakeViewerPlugin>(name, std::move(extensions));
  plugin->enabled = enabled;
  FakeViewerPlugin* added = plugin.get();
  // Registered as built-in, which GetSourceName later reports as "Built-in".
  registry.Register(std::move(plugin), kBuiltInPluginSource);
  return added;
}

// The name of the plugin found for the file at path, "" for none.
std::string FoundFor(const FileViewerPluginRegistry& registry, const std::string& path) {
  // Lookups go by extension only, so the path passes through ViewerExtensionOf first.
  const FileViewerPlugin* plugin = registry.FindPluginFor(ViewerExtensionOf(path));
  return plugin == nullptr ? "" : plugin->GetName();
}

TEST(FileViewerPluginRegistry, EmptyRegistryFindsNothing) {
  FileViewerPluginRegistry registry;
  // Even the empty and bare-dot extensions find nothing when no plugin is registered.
  for (const char* extension : {".acf", ".obj", "", "."}) EXPECT_EQ(registry.FindPluginFor(extension), nullptr) << extension;
}

// Registration order decides among enabled plugins. "second" also claims the empty extension, so
// dotfiles, extension-less names and names under dotted folders all land there, while ".bak"
// matches no plugin.
TEST(FileViewerPluginRegistry, LookupSkipsDisabledPluginsAndTakesTheFirstRegistered) {
  FileViewerPluginRegistry registry;
  Add(registry, "off", {".acf", ".wav"}, false);
  Add(registry, "first", {".acf", ".obj"});
  Add(registry, "second", {".acf", ".stl", ""});
  struct Case {
    const char* path;
    const char* found;
  };
  for (const Case& c : std::vector<Case>{
           {"/data/app.acf", "first"},     // the disabled one is skipped, then the first of two wins
           {"/data/APP.ACF", "first"},     // the extension is looked up in lower case
           {"/data/model.Obj", "first"},
           {"/data/model.stl", "second"},
           {"/data/clip.wav", ""},         // only the disabled plugin handles it
           {"/home/u/.bashrc", "second"},  // a leading dot starts the name: the empty extension
           {"/home/u/Makefile", "second"},
           {"/data/v1.2/notes", "second"},  // a dot in a folder is no extension
           {"/data/x.acf.bak", ""},
       })
    EXPECT_EQ(FoundFor(registry, c.path), c.found) << c.path;
}

// The enabled flag is read at each lookup rather than fixed at registration.
TEST(FileViewerPluginRegistry, EnablingAgainMakesAPluginAnswerAgain) {
  FileViewerPluginRegistry registry;
  FakeViewerPlugin* acf = Add(registry, "acf", {".acf"});
  acf->enabled = false;
  EXPECT_EQ(registry.FindPluginFor(".acf"), nullptr);
  acf->enabled = true;
  EXPECT_EQ(registry.FindPluginFor(".acf"), acf);
}

TEST(ViewerExtension, IsTheFileNamesLastDotOnInLowerCase) {
  struct Case {
    const char* path;
    const char* extension;
  };
  // Only the last path component is searched, from its last dot, and a dot in first place does not
  // count. So "..bashrc" yields ".bashrc", "." and ".." yield nothing, and a trailing dot yields
  // ".".
  for (const Case& c : std::vector<Case>{{"x.ACF", ".acf"},
                                         {"x.acf", ".acf"},
                                         {"/a/b/archive.tar.GZ", ".gz"},
                                         {".bashrc", ""},
                                         {"/home/u/.bashrc", ""},
                                         {"..bashrc", ".bashrc"},
                                         {".", ""},
                                         {"..", ""},
                                         {"noext", ""},
                                         {"dir.d/file", ""},
                                         {"name.", "."},
                                         {"caf\xC3\x89.ACF", ".acf"}})
    EXPECT_EQ(ViewerExtensionOf(c.path), c.extension) << c.path;
  // A path ending in a slash has an empty file name.
  EXPECT_EQ(ViewerFileNames({"/a/one.acf", "two.acf", "/b/c/"}), (std::vector<std::string>{"one.acf", "two.acf", ""}));
}

TEST(FileViewerPluginRegistry, SourceNamesByIndexAndUnknownBeyond) {
  FileViewerPluginRegistry registry;
  // Pushed straight into plugins without Register, so it has no recorded source.
  registry.plugins.push_back(std::make_unique<FakeViewerPlugin>("bare", std::set<std::string>{".a"}));
  Add(registry, "built-in", {".b"});
  ASSERT_EQ(registry.plugins.size(), 2u);
  EXPECT_EQ(registry.GetSourceName(0), "Unknown");  // a plugin pushed without a source entry
  EXPECT_EQ(registry.GetSourceName(1), "Built-in");
  EXPECT_EQ(registry.GetSourceName(2), "Unknown");
  EXPECT_EQ(registry.GetSourceName(1000), "Unknown");
  // A null plugin is dropped: neither list grows.
  registry.Register(nullptr, "ignored");
  EXPECT_EQ(registry.plugins.size(), 2u);
  EXPECT_EQ(registry.sourceNames.size(), 2u);
}

// What the teardown did, in order.
std::vector<std::string> teardown;

// Both recording classes append to the shared teardown log from their destructors, so the log
// shows the order in which the registry frees them.
class RecordingPlugin : public FakeViewerPlugin {
 public:
  explicit RecordingPlugin(const std::string& name) : FakeViewerPlugin(name, {".x"}) {}
  ~RecordingPlugin() override { teardown.push_back("delete " + GetName()); }
};

class RecordingObject : public PluginAuxiliaryObject {
 public:
  ~RecordingObject() override { teardown.push_back("delete auxiliary"); }
};

// A dlclose-shaped release; the fake handles are the addresses of these numbers.
int moduleA = 1;
int moduleB = 2;
// Passed to the registry as its release function; it names a handle by comparing its address with
// moduleA and moduleB, and reports success with 0.
int RecordRelease(void* handle) {
  teardown.push_back(handle == &moduleA ? "release A" : handle == &moduleB ? "release B" : "release ?");
  return 0;
}

// Nothing is logged while the registry lives. At scope end each plugin is deleted in registration
// order before any module is released. Modules are then released in the order pushed, the one with
// a null handle is never released, and auxiliary objects are deleted last.
TEST(FileViewerPluginRegistry, AtExitPluginsGoBeforeAnyModuleIsReleased) {
  teardown.clear();
  {
    FileViewerPluginRegistry registry(&RecordRelease);
    registry.auxiliaryObjects.push_back(std::make_unique<RecordingObject>());
    registry.modules.push_back({"/plugins/a.so", "a", &moduleA});
    registry.modules.push_back({"/plugins/none.so", "none", nullptr});  // skipped
    registry.Register(std::make_unique<RecordingPlugin>("one"), "a.so");
    registry.modules.push_back({"/plugins/b.so", "b", &moduleB});
    registry.Register(std::make_unique<RecordingPlugin>("two"), "b.so");
    EXPECT_TRUE(teardown.empty());
  }
  EXPECT_EQ(teardown,
            (std::vector<std::string>{"delete one", "delete two", "release A", "release B", "delete auxiliary"}));
}

TEST(FileViewerPluginRegistry, InstanceIsOneRegistryThatLoadsNoModules) {
  // Instance returns the same object on every call, and that object has loaded no modules.
  EXPECT_EQ(&FileViewerPluginRegistry::Instance(), &FileViewerPluginRegistry::Instance());
  EXPECT_TRUE(FileViewerPluginRegistry::Instance().modules.empty());
}

}  // namespace
}  // namespace Tarnwell
