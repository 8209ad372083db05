// What the plugin manager shows of the registry and how a toggle changes it.
#include "compare/model/plugin_manager_model.h"

#include <gtest/gtest.h>

#include <memory>

#include "fakes/fake_viewer_plugin.h"

namespace Tarnwell {
namespace {

using TestKit::FakeViewerPlugin;
using Cells = std::array<std::string, 5>;

TEST(PluginManagerModel, RowsShowEachPluginAndItsSource) {
  FileViewerPluginRegistry registry;
  registry.Register(std::make_unique<FakeViewerPlugin>("ACF Compare", std::set<std::string>{".acf"}), kBuiltInPluginSource);
  // Pushed straight into the list, this plugin has no source recorded through Register and shows
  // "Unknown".
  registry.plugins.push_back(std::make_unique<FakeViewerPlugin>("Models", std::set<std::string>{".obj", ".stl"}));
  registry.plugins.back()->enabled = false;
  // The cells are, in order: the mark, the name, the extensions joined with ", ", the source and
  // the status.
  EXPECT_EQ(PluginRowCells(registry, 0), (Cells{"+", "ACF Compare", ".acf", "Built-in", "Enabled"}));
  EXPECT_EQ(PluginRowCells(registry, 1), (Cells{"-", "Models", ".obj, .stl", "Unknown", "Disabled"}));
}

TEST(PluginManagerModel, TogglingTwiceRestoresTheRowAndTheLookup) {
  FileViewerPluginRegistry registry;
  registry.Register(std::make_unique<FakeViewerPlugin>("ACF Compare", std::set<std::string>{".acf"}), kBuiltInPluginSource);
  // TogglePlugin returns true for an existing index and flips the plugin's enabled flag; once
  // disabled, the plugin is no longer found for its extension.
  ASSERT_TRUE(TogglePlugin(registry, 0));
  EXPECT_EQ(PluginRowCells(registry, 0)[kPluginMarkColumn], "-");
  EXPECT_EQ(PluginRowCells(registry, 0)[kPluginStatusColumn], "Disabled");
  EXPECT_EQ(registry.FindPluginFor(".acf"), nullptr);
  ASSERT_TRUE(TogglePlugin(registry, 0));
  EXPECT_EQ(PluginRowCells(registry, 0), (Cells{"+", "ACF Compare", ".acf", "Built-in", "Enabled"}));
  EXPECT_EQ(registry.FindPluginFor(".acf"), registry.plugins[0].get());
  // Index 1 is past the only plugin, so the toggle returns false.
  EXPECT_FALSE(TogglePlugin(registry, 1));
}

TEST(PluginManagerModel, DetailsShowTheDescriptionOrElseTheName) {
  FileViewerPluginRegistry registry;
  registry.Register(std::make_unique<FakeViewerPlugin>("Described", std::set<std::string>{".a"}, "Shows a files."), "x");
  // Without a description, the details fall back to the plugin's name.
  registry.Register(std::make_unique<FakeViewerPlugin>("Bare", std::set<std::string>{".b", ".c"}), "x");
  const std::optional<PluginDetails> described = PluginDetailsOf(registry, 0);
  ASSERT_TRUE(described);
  EXPECT_EQ(described->description, "Shows a files.");
  EXPECT_EQ(described->handles, "Handles: .a");
  const std::optional<PluginDetails> bare = PluginDetailsOf(registry, 1);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->description, "Bare");
  EXPECT_EQ(bare->handles, "Handles: .b, .c");
  // An index past the list, or an empty registry, gives nullopt.
  EXPECT_FALSE(PluginDetailsOf(registry, 2));
  EXPECT_FALSE(PluginDetailsOf(FileViewerPluginRegistry(), 0));
}

}  // namespace
}  // namespace Tarnwell
