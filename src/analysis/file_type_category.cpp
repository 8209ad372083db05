/*
 * Builds the extension-to-category lookup once, during static initialisation, from a list grouped
 * by FileTypeCategory.
 */
#include "analysis/file_type_category.h"

namespace Tarnwell {

const std::unordered_map<std::string, FileTypeCategory> FileTypeCategoryTable = [] {
  using enum FileTypeCategory;
  // Each category is written once with all its extensions; the loop below flattens the groups into
  // the map.
  const struct {
    FileTypeCategory category;
    std::initializer_list<const char*> extensions;
  } groups[] = {
      {SourceCode, {"cpp", "cxx", "cc", "c", "h", "hpp", "hxx", "cs", "java", "py", "rb", "go", "rs", "swift", "kt",
                    "ts", "js", "jsx", "tsx", "vue", "php", "lua", "asm"}},
      {Data, {"json", "xml", "yaml", "yml", "toml", "ini", "cfg", "conf", "csv", "tsv", "sql", "db", "html", "htm", "css"}},
      {Images, {"png", "jpg", "jpeg", "gif", "bmp", "ico", "svg", "webp", "tiff", "tif", "psd", "xcf"}},
      {Documents, {"pdf", "txt", "md", "rst", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "odt", "rtf"}},
      {Archives, {"zip", "7z", "tar", "gz", "bz2", "xz", "rar", "zst", "cab", "iso"}},
      {Binaries, {"exe", "dll", "so", "dylib", "lib", "obj", "o", "a", "pdb", "map"}},
      {Scripts, {"bat", "cmd", "sh", "bash", "zsh", "ps1", "psm1", "psd1", "vbs"}},
      {BuildFiles, {"cmake", "makefile", "sln", "vcxproj", "csproj", "gradle", "pom", "rakefile", "gyp"}},
      {Logs, {"log", "trace"}},
  };
  std::unordered_map<std::string, FileTypeCategory> table;
  for (const auto& group : groups)
    for (const char* extension : group.extensions) table.emplace(extension, group.category);
  return table;
}();

}  // namespace Tarnwell
