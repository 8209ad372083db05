/*
 * Extracts the text of each source's PDF into temporary files for the viewer and removes those
 * files afterwards. The constructor calls WriteTextFile for each source with extracted text.
 * WriteTextFile makes the private folder on first use and records each created file before writing
 * it. The destructor deletes the recorded files, then the folder.
 */
#include "mainwindow/model/pdf_text_copies.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "analysis/pdf_text_extractor.h"
#include "core/logger.h"
#include "platform/fd_io.h"
#include "platform/temp_folder.h"

namespace Tarnwell {

namespace {

void LogProblem(const std::string& what, const std::string& path) {
  // errno is read when the message is built, so this must be called right after the call that
  // failed.
  Logger::Instance().Warning("OpenSelectedResult: " + what + " " + path + ": " + std::strerror(errno));
}

// The file name of the relative path without its last extension.
std::string StemOf(const std::string& relativePath) {
  const size_t slash = relativePath.rfind('/');
  std::string name = slash == std::string::npos ? relativePath : relativePath.substr(slash + 1);
  const size_t dot = name.rfind('.');
  // Only the last extension goes: "report.tar.pdf" gives "report.tar", and ".hidden" gives an
  // empty stem.
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

PdfTextCopies::PdfTextCopies(const std::vector<std::string>& pdfPaths, const std::string& relativePath) {
  for (size_t position = 0; position < pdfPaths.size(); ++position) {
    const std::string& pdf = pdfPaths[position];
    std::string viewerPath = pdf;
    if (!pdf.empty()) {
      const std::string text = PdfTextExtractor::ExtractText(pdf, PdfEncodingMode::kAuto);
      if (!text.empty()) {
        std::string written = WriteTextFile(position, relativePath, text);
        // An empty result means the write failed and was logged; the source's viewer path then
        // stays at its PDF.
        if (!written.empty()) viewerPath = std::move(written);
      }
    }
    viewerPaths_.push_back(std::move(viewerPath));
  }
}

PdfTextCopies::~PdfTextCopies() {
  for (const std::string& file : createdFiles_) {
    if (::unlink(file.c_str()) != 0) LogProblem("cannot delete", file);
  }
  // rmdir fails on a folder that is not empty, for example when an unlink above failed; that is
  // logged too.
  if (!folder_.empty() && ::rmdir(folder_.c_str()) != 0) LogProblem("cannot delete", folder_);
}

std::string PdfTextCopies::TextFileName(size_t position, const std::string& relativePath) {
  return "twl_pdf_" + std::to_string(position) + "_" + StemOf(relativePath) + ".txt";
}

std::string PdfTextCopies::WriteTextFile(size_t position, const std::string& relativePath, const std::string& text) {
  if (folder_.empty()) {
    folder_ = MakePrivateTempFolder("twl_pdf_");
    if (folder_.empty()) {
      LogProblem("cannot create a private temp folder in", SystemTempFolder());
      return {};
    }
  }
  const std::string path = folder_ + "/" + TextFileName(position, relativePath);
  // O_EXCL and O_NOFOLLOW refuse a name that already exists or is a link. Position in the name
  // keeps sources from colliding even when they share a stem.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    LogProblem("cannot create", path);
    return {};
  }
  // The file is recorded before writing so that a partly written file is still deleted by the
  // destructor.
  createdFiles_.push_back(path);
  const bool written = WriteAllToFd(fd, text);
  if (::close(fd) != 0 || !written) {
    LogProblem("cannot write", path);
    return {};  // the destructor removes the partial file with the others
  }
  return path;
}

}  // namespace Tarnwell
