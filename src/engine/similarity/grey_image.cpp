#include "engine/similarity/grey_image.h"

#include <fcntl.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/wfstream.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "core/logger.h"
#include "engine/similarity/image_header_size.h"
#include "platform/settings_store.h"

namespace Tarnwell {
namespace {

std::atomic<uint64_t> decodeCount{0};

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

enum class DecodeOutcome { Decoded, Refused, Failed };

// Decodes path through a descriptor of our own, so any bytes in the name work, and the
// header checked is the one of the file decoded.
DecodeOutcome DecodeImage(const std::string& path, wxImage& image) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return DecodeOutcome::Failed;
  std::optional<ImageHeaderSize> size = DecodableSize(fd, path);
  FirstFrameFileStream stream(fd, size && size->format == ImageHeaderFormat::Gif);  // closes fd
  if (!size) return DecodeOutcome::Refused;
  wxLogNull quiet;  // failures are reported in our log, never in wx dialogs
  return stream.IsOk() && image.LoadFile(stream, wxBITMAP_TYPE_ANY, -1) ? DecodeOutcome::Decoded
                                                                         : DecodeOutcome::Failed;
}

}  // namespace

uint8_t GreyImage::At(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
}

void RegisterImageHandlers() {
  static std::once_flag once;
  std::call_once(once, [] {
    // Without a running application wxInitialize sets up wx's base (and the standard BMP
    // handler) with a console application object; with one it only counts a reference.
    if (!wxInitialize()) Logger::Instance().Error("GreyImage: wxWidgets failed to initialise; BMP images will not load");
    wxInitAllImageHandlers();
  });
}

bool LoadGreyImage(const std::string& path, GreyImage& image) {
  RegisterImageHandlers();
  decodeCount.fetch_add(1, std::memory_order_relaxed);
  wxImage decoded;
  switch (DecodeImage(path, decoded)) {
    case DecodeOutcome::Decoded: break;
    case DecodeOutcome::Refused: return false;
    case DecodeOutcome::Failed:
      Logger::Instance().Error("wxImage failed to load image: " + path);
      return false;
  }
  image.width = decoded.GetWidth();
  image.height = decoded.GetHeight();
  size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  const unsigned char* rgb = decoded.GetData();
  if (!rgb) {
    Logger::Instance().Error("Failed to get image data from: " + path);
    return false;
  }
  image.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    double grey = 0.299 * rgb[3 * i] + 0.587 * rgb[3 * i + 1] + 0.114 * rgb[3 * i + 2];
    image.pixels[i] = static_cast<uint8_t>(grey);
  }
  return true;
}

GreyImage ResizeGrey(const GreyImage& source, int32_t width, int32_t height) {
  GreyImage target;
  target.width = width;
  target.height = height;
  target.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  float xScale = static_cast<float>(source.width - 1) / static_cast<float>(width);
  float yScale = static_cast<float>(source.height - 1) / static_cast<float>(height);
  for (int32_t row = 0; row < height; ++row) {
    float sy = static_cast<float>(row) * yScale;
    int32_t y0 = static_cast<int32_t>(sy);
    float fy = sy - static_cast<float>(y0);
    int32_t y1 = std::min(source.height - 1, y0 + 1);
    for (int32_t column = 0; column < width; ++column) {
      float sx = static_cast<float>(column) * xScale;
      int32_t x0 = static_cast<int32_t>(sx);
      float fx = sx - static_cast<float>(x0);
      int32_t x1 = std::min(source.width - 1, x0 + 1);
      float value = source.At(x0, y0) * (1 - fx) * (1 - fy) + source.At(x1, y0) * fx * (1 - fy) +
                    source.At(x0, y1) * (1 - fx) * fy + source.At(x1, y1) * fx * fy;
      target.pixels[static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column)] =
          static_cast<uint8_t>(value);
    }
  }
  return target;
}

uint64_t ImageDecodeCount() { return decodeCount.load(std::memory_order_relaxed); }

}  // namespace Tarnwell
