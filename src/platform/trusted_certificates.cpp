/*
 * Keeps trusted server certificates in a text file where each "host:port" line is followed by a
 * PEM block, and describes certificates with OpenSSL. Lookup scans the file line by line and
 * collects the PEM blocks under matching key lines. Trusting first parses the PEM, then appends
 * one entry through AppendToPrivateFile.
 */
#include "platform/trusted_certificates.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>
#include <sstream>

#include "platform/ascii_text.h"
#include "platform/atomic_file.h"
#include "platform/hex.h"
#include "platform/private_file_append.h"
#include "platform/user_folders.h"

namespace Tarnwell {
namespace {

constexpr const char* kPemEnd = "-----END CERTIFICATE-----";

// The key line of an entry: host "h" and port 8443 give "h:8443". Lookup compares whole lines to
// it.
std::string HostKey(const std::string& host, int port) { return host + ":" + std::to_string(port); }

}  // namespace

std::string TrustedCertificatesFile() {
  const std::string folder = LocalAppDataFolder();
  return folder.empty() ? std::string() : folder + "/trusted_certificates";
}

std::string TrustedCertificatesOf(const std::string& host, int port, const std::string& file) {
  std::string content;
  if (file.empty() || !ReadWholeFileBytesNoFollow(file, content)) return {};
  const std::string wanted = HostKey(host, port);
  std::string pems;
  std::istringstream lines(content);
  std::string line;
  bool inWanted = false;
  bool inPem = false;
  while (std::getline(lines, line)) {
    // Outside a PEM block, every line that does not open one is taken as a key, so inWanted
    // follows the latest key line. A host listed twice gathers all its certificates.
    if (!inPem && !line.starts_with("-----BEGIN ")) {
      inWanted = line == wanted;
      continue;
    }
    // When the block belongs to the wanted key, the BEGIN line and every line through the END line
    // are copied.
    inPem = line != kPemEnd;
    if (inWanted) pems += line + "\n";
  }
  return pems;
}

bool TrustCertificate(const std::string& host, int port, const std::string& pem, std::string* error,
                      const std::string& file) {
  // Parsing first keeps text that is not a PEM certificate out of the file.
  if (!DescribeCertificate(pem)) {
    if (error) *error = "not a certificate";
    return false;
  }
  return AppendToPrivateFile(file, HostKey(host, port) + "\n" + pem, "Tarnwell's trusted certificates", error);
}

std::optional<CertificateDescription> DescribeCertificate(const std::string& pem) {
  std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())), BIO_free);
  if (!bio) return std::nullopt;
  std::unique_ptr<X509, decltype(&X509_free)> certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr),
                                                         X509_free);
  if (!certificate) return std::nullopt;
  CertificateDescription description;
  std::unique_ptr<BIO, decltype(&BIO_free)> issuer(BIO_new(BIO_s_mem()), BIO_free);
  if (issuer && X509_NAME_print_ex(issuer.get(), X509_get_issuer_name(certificate.get()), 0, XN_FLAG_RFC2253) >= 0) {
    char* text = nullptr;
    const long length = BIO_get_mem_data(issuer.get(), &text);
    if (text && length > 0) description.issuer.assign(text, static_cast<size_t>(length));
  }
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  if (X509_digest(certificate.get(), EVP_sha256(), digest, &digestLength) != 1) return std::nullopt;
  const std::string hex = AsciiUpper(HexEncode(digest, digestLength));
  // Joins the hex in pairs: a 32-byte SHA-256 gives 64 digits and "AB:CD:…" with 31 colons.
  for (size_t i = 0; i < hex.size(); i += 2) {
    if (i > 0) description.fingerprint += ':';
    description.fingerprint += hex.substr(i, 2);
  }
  return description;
}

}  // namespace Tarnwell
