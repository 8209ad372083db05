#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// Builds a JSON document laid out one member or element per line, each level of nesting
// indented by two more blanks, "," at the end of every line but a container's last; an
// empty array or object is its opening line, an empty line and its closing line. Keys and
// string values go through JsonEscape, so the document is always valid JSON.
class JsonLayoutWriter {
 public:
  // Opens the root object or an object element of the current array.
  void BeginObject();
  // Opens an object member of the current object.
  void BeginObject(std::string_view key);
  // Opens an array member of the current object.
  void BeginArray(std::string_view key);
  // Closes the innermost open object or array.
  void End();

  // Members of the current object.
  void String(std::string_view key, std::string_view value);
  void Bool(std::string_view key, bool value);
  template <class Integer>
  void Number(std::string_view key, Integer value) {
    Raw(key, std::to_string(value));
  }
  // A member whose value is already JSON text (kept on its line as it stands).
  void Raw(std::string_view key, std::string_view json);

  // The document with a final line feed; complete once every container is closed.
  std::string Text() const { return out_ + "\n"; }

 private:
  struct Level {
    bool isArray = false;
    size_t children = 0;
  };

  // Starts the next line of the current container; inside an object with the quoted key.
  void StartItem(std::string_view key);
  void Open(std::string_view key, char bracket, bool isArray);

  std::string out_;
  std::vector<Level> open_;
};

}  // namespace Tarnwell
