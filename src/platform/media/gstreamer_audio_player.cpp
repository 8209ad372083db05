#include "platform/media/gstreamer_audio_player.h"

#include <gst/gst.h>

#include <filesystem>

#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

bool GstreamerReady() {
  static const bool ready = [] {
    GError* error = nullptr;
    const bool ok = gst_init_check(nullptr, nullptr, &error);
    g_clear_error(&error);
    return ok;
  }();
  return ready;
}

// The file:// address of a local file, or empty when there is none.
std::string FileUri(const std::string& path) {
  std::error_code failure;
  const std::filesystem::path absolute = std::filesystem::absolute(path, failure);
  if (failure || !std::filesystem::is_regular_file(absolute, failure)) return {};
  GError* error = nullptr;
  gchar* uri = g_filename_to_uri(absolute.c_str(), nullptr, &error);
  g_clear_error(&error);
  if (!uri) return {};
  std::string text(uri);
  g_free(uri);
  return text;
}

// The sink the setting "Audio/Sink" describes; null with *failed set when it does not parse,
// null without it when the setting is empty.
GstElement* ConfiguredSink(bool* failed) {
  *failed = false;
  const std::string description = SettingsStore::Instance().Get("Audio/Sink").value_or("");
  if (description.empty()) return nullptr;
  GError* error = nullptr;
  GstElement* sink = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
  g_clear_error(&error);
  *failed = sink == nullptr;
  return sink;
}

int64_t Milliseconds(gint64 nanoseconds) { return nanoseconds > 0 ? nanoseconds / GST_MSECOND : 0; }

}  // namespace

GstreamerAudioPlayer::~GstreamerAudioPlayer() {
  while (!streams_.empty()) Close(streams_.begin()->first);
}

int GstreamerAudioPlayer::Open(const std::string& path) {
  if (!GstreamerReady()) return -1;
  const std::string uri = FileUri(path);
  if (uri.empty()) return -1;
  bool sinkFailed = false;
  GstElement* sink = ConfiguredSink(&sinkFailed);
  if (sinkFailed) return -1;
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (!playbin) {
    if (sink) gst_object_unref(gst_object_ref_sink(sink));
    return -1;
  }
  g_object_set(playbin, "uri", uri.c_str(), nullptr);
  // Audio only: a cover picture in the file must not open a video window.
  gst_util_set_object_arg(G_OBJECT(playbin), "flags", "audio+soft-volume");
  if (sink) g_object_set(playbin, "audio-sink", sink, nullptr);
  if (gst_element_set_state(playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
    gst_element_set_state(playbin, GST_STATE_NULL);
    gst_object_unref(playbin);
    return -1;
  }
  const int number = nextNumber_++;
  streams_[number].playbin = playbin;
  return number;
}

GstreamerAudioPlayer::Stream* GstreamerAudioPlayer::Polled(int number) {
  const auto found = streams_.find(number);
  if (found == streams_.end()) return nullptr;
  Stream& stream = found->second;
  GstBus* bus = gst_element_get_bus(stream.playbin);
  // Popping with a filter also discards the messages of other kinds, so the bus never fills.
  while (GstMessage* message =
             gst_bus_pop_filtered(bus, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
    stream.ended = true;
    gst_message_unref(message);
  }
  gst_object_unref(bus);
  return &stream;
}

void GstreamerAudioPlayer::Play(int number) {
  if (Stream* stream = Polled(number)) gst_element_set_state(stream->playbin, GST_STATE_PLAYING);
}

int64_t GstreamerAudioPlayer::PositionMs(int number) {
  Stream* stream = Polled(number);
  if (!stream) return 0;
  // At the end the sink's last position may lag the length; the end is the whole length.
  if (stream->ended) return LengthMs(number);
  gint64 position = 0;
  return gst_element_query_position(stream->playbin, GST_FORMAT_TIME, &position) ? Milliseconds(position) : 0;
}

int64_t GstreamerAudioPlayer::LengthMs(int number) {
  Stream* stream = Polled(number);
  gint64 duration = 0;
  return stream && gst_element_query_duration(stream->playbin, GST_FORMAT_TIME, &duration) ? Milliseconds(duration) : 0;
}

bool GstreamerAudioPlayer::Ended(int number) {
  const Stream* stream = Polled(number);
  return stream && stream->ended;
}

void GstreamerAudioPlayer::Close(int number) {
  const auto found = streams_.find(number);
  if (found == streams_.end()) return;
  gst_element_set_state(found->second.playbin, GST_STATE_NULL);
  gst_object_unref(found->second.playbin);
  streams_.erase(found);
}

}  // namespace Tarnwell
