// Showing a file in the desktop's file manager: the file address, the fallback to its folder,
// and the session-bus call against a stand-in FileManager1 service on a private bus.
#include "platform/desktop/file_manager.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "fakes/recording_file_manager.h"
#include "fakes/recording_launcher.h"
#include "support/test_support.h"

namespace Tarnwell {
namespace {

using TestKit::RecordingFileManager;
using TestKit::RecordingLauncher;
using TestKit::ScopedTempDir;
using TestKit::ScopedWorkingDirectory;

// Bytes outside the plain set are percent-encoded in uppercase hex: space as %20, '#' as %23, '%'
// as %25. A relative name, even one starting with '-', is made absolute against the working
// directory. An empty path gives an empty string.
TEST(FileManagerTest, FileUrisAreAbsoluteAndPercentEncoded) {
  EXPECT_EQ(FileUriOf("/tmp/a b.txt"), "file:///tmp/a%20b.txt");
  EXPECT_EQ(FileUriOf("/x/caf\xc3\xa9 #1%.txt"), "file:///x/caf%C3%A9%20%231%25.txt");
  EXPECT_EQ(FileUriOf(""), "");
  ScopedTempDir dir;
  ScopedWorkingDirectory cwd(dir.Path());
  EXPECT_EQ(FileUriOf("-n.txt"), FileUriOf(dir / "-n.txt"));
}

// On success the result is nullopt and nothing is launched. On failure the file manager's message
// is returned and xdg-open is run on the parent folder.
TEST(FileManagerTest, RevealAsksTheFileManagerAndFallsBackToTheParentFolder) {
  RecordingFileManager fileManager;
  RecordingLauncher launcher;
  EXPECT_EQ(RevealInFileManager("/data/caf\xc3\xa9.txt", fileManager, launcher), std::nullopt);
  ASSERT_EQ(fileManager.shown.size(), 1u);
  EXPECT_EQ(fileManager.shown[0], std::vector<std::string>{"file:///data/caf%C3%A9.txt"});
  EXPECT_TRUE(launcher.launched.empty());

  fileManager.failure = "The name is not activatable";
  EXPECT_EQ(RevealInFileManager("/data/sub/b.txt", fileManager, launcher), "The name is not activatable");
  ASSERT_EQ(launcher.launched.size(), 1u);
  EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", "/data/sub"}));
}

// What a stand-in file manager received; it owns org.freedesktop.FileManager1 on its own
// connection to the session bus and serves it on a thread of its own.
class FileManagerStandIn {
 public:
  // Starts the serving thread and blocks until the bus name is owned or has failed, so that Owned
  // can be checked at once. The wait's predicate guards against spurious wakeups.
  FileManagerStandIn() {
    thread_ = std::thread([this] { Serve(); });
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return state_ != State::Starting; });
  }
  // The loop runs on the serving thread, so the quit is queued into that thread's context.
  // context_ and loop_ were set before the constructor's wait ended, so they are valid here. The
  // join then waits for Serve's cleanup.
  ~FileManagerStandIn() {
    g_main_context_invoke(context_, [](gpointer loop) -> gboolean {
      g_main_loop_quit(static_cast<GMainLoop*>(loop));
      return G_SOURCE_REMOVE;
    }, loop_);
    thread_.join();
  }

  bool Owned() {
    std::lock_guard<std::mutex> lock(mutex_);
    return state_ == State::Owned;
  }
  std::vector<std::vector<std::string>> Calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }

 private:
  enum class State { Starting, Owned, Failed };

  // Opens a connection of its own to the session bus address instead of the shared one, so that
  // closing it drops the name.
  void Serve() {
    context_ = g_main_context_new();
    g_main_context_push_thread_default(context_);
    loop_ = g_main_loop_new(context_, FALSE);
    // Without an address or connection, the state becomes Failed. The loop still runs, so the
    // destructor's quit has a loop to stop.
    gchar* address = g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    GDBusConnection* bus = address == nullptr ? nullptr
        : g_dbus_connection_new_for_address_sync(
              address,
              static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                                G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
              nullptr, nullptr, nullptr);
    g_free(address);
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(
        "<node><interface name='org.freedesktop.FileManager1'><method name='ShowItems'>"
        "<arg type='as' name='URIs' direction='in'/><arg type='s' name='StartupId' direction='in'/>"
        "</method></interface></node>",
        nullptr);
    // Only method calls are handled. The table is static, so it outlives the registration.
    static const GDBusInterfaceVTable vtable = {&FileManagerStandIn::OnCall, nullptr, nullptr, {}};
    if (bus != nullptr) {
      // The object is registered before the name is requested, so a call arriving right after
      // acquisition finds its handler.
      const guint object = g_dbus_connection_register_object(bus, "/org/freedesktop/FileManager1",
                                                             node->interfaces[0], &vtable, this, nullptr, nullptr);
      const guint name = g_bus_own_name_on_connection(bus, "org.freedesktop.FileManager1", G_BUS_NAME_OWNER_FLAGS_NONE,
                                                      &FileManagerStandIn::OnAcquired, &FileManagerStandIn::OnLost,
                                                      this, nullptr);
      g_main_loop_run(loop_);
      // Gone with the stand-in, so the next test finds no file manager.
      g_bus_unown_name(name);
      g_dbus_connection_unregister_object(bus, object);
      g_dbus_connection_close_sync(bus, nullptr, nullptr);
      g_object_unref(bus);
    } else {
      SetState(State::Failed);
      g_main_loop_run(loop_);
    }
    g_dbus_node_info_unref(node);
    g_main_loop_unref(loop_);
    g_main_context_pop_thread_default(context_);
    g_main_context_unref(context_);
  }

  void SetState(State state) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first change counts: a later OnLost after Owned leaves the state Owned. Waiters are
    // woken either way.
    if (state_ == State::Starting) state_ = state;
    ready_.notify_all();
  }

  static void OnAcquired(GDBusConnection*, const gchar*, gpointer self) {
    static_cast<FileManagerStandIn*>(self)->SetState(State::Owned);
  }
  static void OnLost(GDBusConnection*, const gchar*, gpointer self) {
    static_cast<FileManagerStandIn*>(self)->SetState(State::Failed);
  }
  static void OnCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
                     GDBusMethodInvocation* invocation, gpointer data) {
    auto* self = static_cast<FileManagerStandIn*>(data);
    GVariantIter* uris = nullptr;
    const gchar* startupId = nullptr;
    // "(as&s)" yields an iterator that must be freed, plus a borrowed startup id. Each "&s" string
    // is borrowed and is copied into received.
    g_variant_get(parameters, "(as&s)", &uris, &startupId);
    std::vector<std::string> received;
    const gchar* uri = nullptr;
    while (g_variant_iter_loop(uris, "&s", &uri)) received.emplace_back(uri);
    g_variant_iter_free(uris);
    {
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->calls_.push_back(std::move(received));
    }
    // ShowItems returns nothing, so the reply carries no value.
    g_dbus_method_invocation_return_value(invocation, nullptr);
  }

  std::thread thread_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  // mutex_ guards state_ and calls_, which the serving thread and the test thread share.
  std::mutex mutex_;
  std::condition_variable ready_;
  State state_ = State::Starting;
  std::vector<std::vector<std::string>> calls_;
};

// These run only on the private bus that ctest's similarity-actions.FileManagerOnPrivateBus
// starts, never on the user's own session.
bool OnPrivateBus() { return std::getenv("TARNWELL_PRIVATE_SESSION_BUS") != nullptr; }

TEST(SessionBusFileManagerTest, ShowItemsReachesTheFileManagerWithTheFileAddress) {
  if (!OnPrivateBus()) GTEST_SKIP() << "needs the private session bus of similarity-actions.FileManagerOnPrivateBus";
  FileManagerStandIn standIn;
  // The name must be owned before the call; otherwise the call reaches no handler.
  ASSERT_TRUE(standIn.Owned());
  SessionBusFileManager fileManager;
  std::string error;
  const std::string uri = FileUriOf("/srv/caf\xc3\xa9 1.txt");
  EXPECT_TRUE(fileManager.ShowItems({uri}, &error)) << error;
  // Exactly one call must arrive, carrying the encoded URI.
  EXPECT_EQ(standIn.Calls(), std::vector<std::vector<std::string>>{{"file:///srv/caf%C3%A9%201.txt"}});
}

TEST(SessionBusFileManagerTest, WithoutAFileManagerTheCallFailsWithTheBussReason) {
  if (!OnPrivateBus()) GTEST_SKIP() << "needs the private session bus of similarity-actions.FileManagerOnPrivateBus";
  SessionBusFileManager fileManager;
  std::string error;
  EXPECT_FALSE(fileManager.ShowItems({"file:///srv/a.txt"}, &error));
  EXPECT_NE(error.find("org.freedesktop.FileManager1"), std::string::npos) << error;
}

}  // namespace
}  // namespace Tarnwell
