/*
 * Runs one HTTP or HTTPS request through libcurl and reports either a status and body or a failure
 * tagged with its step. PerformHttpTransfer checks the host and headers, builds the URL and header
 * list, and sets the options. Its callbacks then fill a ReceiveState: the body goes to a file
 * descriptor or into memory under a size limit, and any header marks that the server answered.
 * That state decides afterwards whether a failure counts as a limit, a send or a receive failure.
 */
#include "platform/http_transfer.h"

#include <curl/curl.h>

#include <exception>
#include <memory>
#include <string_view>

#include "platform/curl_handle.h"
#include "platform/fd_io.h"

namespace Tarnwell {
namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kMaxRedirects = 5;

bool IsHostByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
         c == '_';
}

// Only letters, digits, '.', '-' and '_' pass, so a host cannot carry ':', '/' or '@' into the URL
// built from it.
bool IsValidHost(std::string_view host) {
  if (host.empty()) return false;
  for (char c : host)
    if (!IsHostByte(c)) return false;
  return true;
}

// The length 3 keeps the NUL in the set; a plain literal would end before it.
bool IsHeaderSafe(std::string_view text) { return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos; }

bool IsValidHeaderName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    // ';' is refused because "Name;" is the empty-value form written below, and ':' would end the
    // name early.
    if (byte <= 0x20 || byte >= 0x7F || c == ':' || c == ';') return false;
  }
  return true;
}

// Percent-encodes the bytes that may not appear in a request target.
std::string EncodeTarget(std::string_view target) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : target) {
    auto byte = static_cast<unsigned char>(c);
    // Control bytes, space, DEL and non-ASCII bytes become %XX, so a space gives "%20" and 0xE9
    // gives "%E9"; '%' itself passes through, so escapes already present stay.
    if (byte <= 0x20 || byte >= 0x7F) {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out;
}

struct CurlListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, CurlListDeleter>;

bool Append(HeaderList& list, const std::string& line) {
  curl_slist* grown = curl_slist_append(list.get(), line.c_str());
  if (!grown) return false;
  // grown holds the old nodes, so the old pointer is released rather than freed before the
  // HeaderList takes grown.
  list.release();
  list.reset(grown);
  return true;
}

bool HasHeader(const HttpTransferRequest& request, std::string_view name) {
  for (const auto& [key, value] : request.headers)
    if (curl_strequal(key.c_str(), std::string(name).c_str())) return true;
  return false;
}

// The header lines to hand to libcurl; false when a header cannot be sent safely.
bool BuildHeaderList(const HttpTransferRequest& request, HeaderList& list) {
  for (const auto& [name, value] : request.headers) {
    if (!IsValidHeaderName(name) || !IsHeaderSafe(value)) return false;
    // "Name;" is libcurl's form for a header with an empty value ("Name:" would remove it).
    if (!Append(list, value.empty() ? name + ";" : name + ": " + value)) return false;
  }
  // An empty "Expect:" stops libcurl adding Expect: 100-continue, and an empty "Content-Type:"
  // drops its default content type unless the request sets one.
  if (!Append(list, "Expect:")) return false;
  if (!HasHeader(request, "Content-Type") && !Append(list, "Content-Type:")) return false;
  return true;
}

struct ReceiveState {
  std::string body;
  int bodyFd = -1;
  int64_t maxBodyBytes = 0;
  bool oversize = false;
  bool headerSeen = false;
};

// Returning less than the bytes offered makes libcurl abort the transfer.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<ReceiveState*>(user);
  const size_t bytes = size * count;
  if (state->bodyFd >= 0) return WriteAllToFd(state->bodyFd, std::string_view(data, bytes)) ? bytes : 0;
  // With a limit of 1000, 900 bytes held and 200 offered, the total of 1100 is over, so oversize
  // is set and the caller reports a limit rather than a write error.
  if (static_cast<int64_t>(state->body.size() + bytes) > state->maxBodyBytes) {
    state->oversize = true;
    return 0;
  }
  try {
    state->body.append(data, bytes);
    return bytes;
  } catch (...) {
    return 0;  // out of memory
  }
}

size_t OnHeader(char*, size_t size, size_t count, void* user) {
  // Any header line means the server answered, which later tells a receive failure from a send
  // failure.
  static_cast<ReceiveState*>(user)->headerSeen = true;
  return size * count;
}

HttpTransferResult Failure(HttpTransferStep step, std::string detail) {
  HttpTransferResult result;
  result.failedStep = step;
  result.detail = std::move(detail);
  return result;
}

}  // namespace

HttpTransferResult PerformHttpTransfer(const HttpTransferRequest& request) {
  try {
    CurlHandle handle;
    CURL* curl = handle.Get();
    if (!curl) return Failure(HttpTransferStep::Session, "cannot create a libcurl handle");
    if (!IsValidHost(request.host)) return Failure(HttpTransferStep::Connect, "invalid host name: " + request.host);
    // Noted before the transfer, so that a refused certificate can be reported as a change to one
    // trusted before.
    const bool storedTrust = request.secure && handle.TrustStoredCertificatesOf(request.host, request.port);

    HeaderList headers;
    if (!BuildHeaderList(request, headers)) return Failure(HttpTransferStep::Request, "invalid request header");
    std::string url = std::string(request.secure ? "https" : "http") + "://" + request.host + ":" +
                      std::to_string(request.port) + EncodeTarget(request.target);

    ReceiveState state;
    state.bodyFd = request.bodyFd;
    state.maxBodyBytes = handle.Limits().maxResponseBytes;
    if (request.bodyFd < 0 && !handle.LimitWholeRequest())
      return Failure(HttpTransferStep::Request, "cannot set up the request");
    // Starts empty, so *errorText below shows whether libcurl wrote a message.
    char errorText[CURL_ERROR_SIZE] = "";
    bool hasBody = request.method != "GET";
    // Secure requests follow only https redirects, at most five. The body size is set so that NUL
    // bytes in the body are sent too, and any method other than GET or POST is named through
    // CUSTOMREQUEST.
    bool ok =
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str()) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, request.secure ? "https" : "http,https") == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_UNRESTRICTED_AUTH, 0L) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &state) == CURLE_OK &&
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK &&
        (request.method == "GET" || request.method == "POST" ||
         curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, request.method.c_str()) == CURLE_OK) &&
        (!hasBody || (curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                                       static_cast<curl_off_t>(request.body.size())) == CURLE_OK &&
                      curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data()) == CURLE_OK));
    if (!ok) return Failure(HttpTransferStep::Request, "cannot set up the request");

    CURLcode code = curl_easy_perform(curl);
    // Checked before code, because the aborted write makes libcurl report a write error.
    if (state.oversize) return Failure(HttpTransferStep::Limit, handle.Limits().OversizeText(request.host));
    if (code != CURLE_OK) {
      long requestBytes = 0;
      curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &requestBytes);
      // A written request or a received header counts as sent: a timeout after that is a limit,
      // and a failure before it is a send failure.
      bool sent = requestBytes > 0 || state.headerSeen;
      if (sent && code == CURLE_OPERATION_TIMEDOUT)
        return Failure(HttpTransferStep::Limit, handle.TimeoutText(request.host));
      HttpTransferResult failure = Failure(sent ? HttpTransferStep::Receive : HttpTransferStep::Send,
                                           *errorText ? errorText : curl_easy_strerror(code));
      failure.certificateRefused = code == CURLE_PEER_FAILED_VERIFICATION;
      failure.trustedCertificateChanged = failure.certificateRefused && storedTrust;
      return failure;
    }
    long status = 0;
    // The status is read only on success; any status, 4xx and 5xx included, comes back as a
    // result.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    HttpTransferResult result;
    result.statusCode = static_cast<int>(status);
    result.body = std::move(state.body);
    return result;
  } catch (const std::exception& e) {
    return Failure(HttpTransferStep::Send, e.what());
  }
}

}  // namespace Tarnwell
