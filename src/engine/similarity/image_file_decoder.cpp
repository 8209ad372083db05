#include "engine/similarity/image_file_decoder.h"

#include <fcntl.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <optional>

#include "core/logger.h"
#include "engine/similarity/grey_image.h"
#include "engine/similarity/image_header_size.h"
#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

// The file open at fd as wx reads it (the stream closes fd). A GIF reads as version "87a",
// for which wx decodes the first frame only: the others are never used, and what they
// would cost is not in the header checked before decoding.
class FirstFrameFileStream : public wxFileInputStream {
 public:
  FirstFrameFileStream(int fd, bool gif) : wxFileInputStream(fd), gif_(gif) {}

 protected:
  size_t OnSysRead(void* buffer, size_t size) override {
    static constexpr char kVersion[] = "87a";  // at offsets 3 to 5
    const wxFileOffset at = OnSysTell();
    const size_t read = wxFileInputStream::OnSysRead(buffer, size);
    if (!gif_ || at < 0) return read;
    const wxFileOffset end = std::min<wxFileOffset>(at + static_cast<wxFileOffset>(read), 6);
    for (wxFileOffset offset = std::max<wxFileOffset>(at, 3); offset < end; ++offset)
      static_cast<char*>(buffer)[offset - at] = kVersion[offset - 3];
    return read;
  }

 private:
  bool gif_;
};

uint64_t MaxImagePixels() {
  return static_cast<uint64_t>(SettingsStore::Instance().GetPositiveInt(
      "Similarity/MaxImagePixels", static_cast<long long>(kDefaultMaxImagePixels)));
}

// The header's size when it may be decoded; nothing, after a warning, otherwise.
std::optional<ImageHeaderSize> DecodableSize(int fd, const std::string& path) {
  std::optional<ImageHeaderSize> size = ReadImageHeaderSize(fd);
  if (!size) {
    Logger::Instance().Warning("GreyImage: " + path +
                               " is not decoded: its size cannot be read from its header (BMP, PNG, JPEG, TIFF, GIF "
                               "and ICO are read)");
    return std::nullopt;
  }
  const uint64_t cap = MaxImagePixels();
  if (size->Pixels() > cap) {
    Logger::Instance().Warning("GreyImage: " + path + " is not decoded: it declares " + std::to_string(size->width) +
                               " x " + std::to_string(size->height) + " pixels, more than the " + std::to_string(cap) +
                               " of Similarity/MaxImagePixels");
    return std::nullopt;
  }
  return size;
}

}  // namespace

ImageDecodeOutcome DecodeImageFile(const std::string& path, wxImage& image) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return ImageDecodeOutcome::Failed;
  std::optional<ImageHeaderSize> size = DecodableSize(fd, path);
  FirstFrameFileStream stream(fd, size && size->format == ImageHeaderFormat::Gif);  // closes fd
  if (!size) return ImageDecodeOutcome::Refused;
  wxLogNull quiet;  // failures are reported in our log, never in wx dialogs
  return stream.IsOk() && image.LoadFile(stream, wxBITMAP_TYPE_ANY, -1) ? ImageDecodeOutcome::Decoded
                                                                         : ImageDecodeOutcome::Failed;
}

}  // namespace Tarnwell
