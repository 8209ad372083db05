/*
 * Offers the audio compare dialog as a file viewer plugin. CanHandle matches an extension against
 * four fixed ones, and CreateViewer opens a new AudioCompareDialog on the chosen paths and names,
 * ignoring the title.
 */
#include "compare/audio_viewer_plugin.h"

#include <algorithm>
#include <array>

#include "compare/audio_compare_dialog.h"

namespace Tarnwell {
namespace {

constexpr std::array<const char*, 4> kAudioExtensions{".wav", ".flac", ".mp3", ".ogg"};

}  // namespace

bool AudioViewerPlugin::CanHandle(const std::string& extension) const {
  // Matches exactly: the extension must include the dot and be in lower case, so ".WAV" or "wav"
  // is rejected.
  return std::find(kAudioExtensions.begin(), kAudioExtensions.end(), extension) != kAudioExtensions.end();
}

wxDialog* AudioViewerPlugin::CreateViewer(wxWindow* parent, const std::vector<std::string>& paths,
                                          const std::vector<std::string>& names, const std::string&) {
  return new AudioCompareDialog(parent, paths, names);
}

std::string AudioViewerPlugin::GetName() const { return "Audio Compare"; }

std::string AudioViewerPlugin::GetDescription() const {
  return "Shows the waveforms of audio files one above the other, to zoom, pan and play with a moving cursor.";
}

std::string AudioViewerPlugin::GetExtensions() const { return ".wav, .flac, .mp3, .ogg"; }

}  // namespace Tarnwell
