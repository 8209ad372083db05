#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "records/source_provider.h"

namespace Tarnwell {

class CompiledFilterRules;

// Appends the regular files below root (a folder path without trailing slashes; "/" itself
// allowed) to files, the walk of LocalFileProvider::ListFiles: folders an exclude rule
// matches are not entered, nor any subfolder without recursive; symbolic links are reported
// ("Skipped symlink: " + path, -1), never followed; a folder that cannot be opened is logged
// and reported (UnreadableFolderText, -1) and passed over; "Scanning... N files found" at -1
// after every 100th file. A set cancel flag ends the walk before its next folder.
//
// The files come in the order of a walk that reads one folder at a time, depth first with
// each folder's entries in the order the folder gives them, and the progress messages come
// in that walk's order too, all from the calling thread. In a tree of several folders up to
// helpers threads of its own read folders ahead of that order, each entry costing at most
// one stat (none for folders and links whose type the folder gives).
// Throws std::filesystem::filesystem_error when reading the entries of an open folder
// fails twice in a row.
void WalkLocalFolder(const std::string& root, std::vector<FileInfo>& files, const CompiledFilterRules& rules,
                     bool recursive, const ProgressCallback& progress, const std::atomic<char>* cancel,
                     size_t helpers);

// "Cannot read folder: <path> (<reason>)", reason being the text of errno value error.
std::string UnreadableFolderText(const std::string& path, int error);

}  // namespace Tarnwell
