/*
 * Finds the PDF sources that have a separate text file and rewrites those files with freshly
 * extracted text. PdfReextractionTargets filters the index pairs, IsSameFile decides whether two
 * paths name one file, and ReextractPdfTexts extracts the text and writes each target atomically,
 * logging write failures.
 */
#include "viewer/model/pdf_reextraction.h"

#include <filesystem>
#include <system_error>

#include "core/logger.h"
#include "platform/atomic_file.h"

namespace Tarnwell {
namespace {

bool IsSameFile(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  std::error_code error;
  // equivalent reports an error when a path does not exist. The paths are then canonicalised, and
  // a canonicalisation error falls back to comparing the strings as given.
  if (fs::equivalent(a, b, error) && !error) return true;
  const fs::path left = fs::weakly_canonical(a, error);
  if (error) return a == b;
  const fs::path right = fs::weakly_canonical(b, error);
  if (error) return a == b;
  return left == right;
}

}  // namespace

std::vector<size_t> PdfReextractionTargets(const std::vector<std::string>& pdfPaths,
                                           const std::vector<std::string>& viewerPaths) {
  std::vector<size_t> targets;
  // Only indices present in both lists are considered; the longer list's tail is ignored.
  for (size_t j = 0; j < pdfPaths.size() && j < viewerPaths.size(); ++j) {
    if (pdfPaths[j].empty() || viewerPaths[j].empty()) continue;
    if (IsSameFile(pdfPaths[j], viewerPaths[j])) continue;
    targets.push_back(j);
  }
  return targets;
}

std::vector<size_t> ReextractPdfTexts(const std::vector<std::string>& pdfPaths,
                                      const std::vector<std::string>& viewerPaths, PdfEncodingMode mode) {
  const std::vector<size_t> targets = PdfReextractionTargets(pdfPaths, viewerPaths);
  for (size_t j : targets) {
    const std::string text = PdfTextExtractor::ExtractText(pdfPaths[j], mode);
    if (text.empty()) continue;
    std::string error;
    if (!WriteFileAtomically(viewerPaths[j], text, &error))
      Logger::Instance().Warning("NWayDiffViewerDialog: cannot rewrite " + viewerPaths[j] + ": " + error);
  }
  return targets;
}

}  // namespace Tarnwell
