#pragma once
#include <string>
#include <vector>

namespace Tarnwell::TestKit {

// A two-page PDF at path, made by ghostscript's ps2pdf; the first page says firstLine.
void MakeTwoPagePdf(const std::string& path, const std::string& firstLine);

// A tar archive at archivePath of the folder's files, made by bsdtar.
void MakeArchiveOf(const std::string& folder, const std::string& archivePath);

// The files and folders directly inside folder whose names start with prefix.
std::vector<std::string> EntriesStartingWith(const std::string& folder, const std::string& prefix);

}  // namespace Tarnwell::TestKit
