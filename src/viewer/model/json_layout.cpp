#include "viewer/model/json_layout.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/ascii_text.h"

namespace Tarnwell {
namespace {

std::string Indent(int level) { return std::string(2 * static_cast<size_t>(level), ' '); }

// One value of the JSON layout: a scalar or string as written (empty containers as "{}" and
// "[]"), or a container with its members (sorted by key) or elements.
struct JsonNode {
  enum class Kind { Text, Object, Array } kind = Kind::Text;
  std::string key;   // a member's quoted key, as written
  std::string text;  // Kind::Text
  std::vector<JsonNode> children;
};

// The lenient JSON reader behind the layout: nothing is validated, a value ends where the text
// does. Reading stops (TooDeep) where containers nest deeper than kMaxPrettyPrintDepth.
class JsonLayoutReader {
 public:
  JsonLayoutReader(const std::string& text, size_t position) : text_(text), position_(position) {}

  JsonNode PrettyPrintJsonValue(int level) {
    SkipJsonWhitespace();
    if (AtEnd()) return {};
    const char c = text_[position_];
    if ((c == '{' || c == '[') && level >= kMaxPrettyPrintDepth) {
      tooDeep_ = true;
      return {};
    }
    if (c == '{') return PrettyPrintJsonObject(level);
    if (c == '[') return PrettyPrintJsonArray(level);
    if (c == '"') return Text(CopyJsonString());
    const size_t start = position_;
    while (!AtEnd() && !IsScalarEnd(text_[position_])) ++position_;
    return Text(text_.substr(start, position_ - start));
  }

  bool TooDeep() const { return tooDeep_; }

 private:
  static bool IsScalarEnd(char c) { return c == ',' || c == '}' || c == ']' || IsBlank(c); }
  static JsonNode Text(std::string text) { return {JsonNode::Kind::Text, {}, std::move(text), {}}; }
  bool AtEnd() const { return position_ >= text_.size(); }
  bool At(char c) const { return !AtEnd() && text_[position_] == c; }
  void SkipJsonWhitespace() {
    while (!AtEnd() && IsBlank(text_[position_])) ++position_;
  }

  // The quoted string at the position, escapes copied as written.
  std::string CopyJsonString() {
    const size_t start = position_++;
    while (!AtEnd()) {
      const char c = text_[position_++];
      if (c == '\\' && !AtEnd())
        ++position_;
      else if (c == '"')
        break;
    }
    return text_.substr(start, position_ - start);
  }

  // After a member or element: steps over ',' and answers whether another one follows;
  // steps over the closing byte and answers false.
  bool StepToNext(char closing) {
    SkipJsonWhitespace();
    if (At(',')) {
      ++position_;
      return !AtEnd();
    }
    if (At(closing)) ++position_;
    return false;
  }

  // Steps over the opening byte and white space; true, after stepping over it too, when the
  // closing byte follows at once.
  bool OpensEmpty(char closing) {
    ++position_;
    SkipJsonWhitespace();
    if (!At(closing)) return false;
    ++position_;
    return true;
  }

  JsonNode PrettyPrintJsonObject(int level) {
    if (OpensEmpty('}')) return Text("{}");
    JsonNode object{JsonNode::Kind::Object, {}, {}, {}};
    while (true) {
      SkipJsonWhitespace();
      if (!At('"')) break;
      std::string key = CopyJsonString();
      SkipJsonWhitespace();
      if (At(':')) ++position_;
      object.children.push_back(PrettyPrintJsonValue(level + 1));
      if (tooDeep_) return {};
      object.children.back().key = std::move(key);
      if (!StepToNext('}')) break;
    }
    std::stable_sort(object.children.begin(), object.children.end(),
                     [](const JsonNode& a, const JsonNode& b) { return a.key < b.key; });
    return object;
  }

  JsonNode PrettyPrintJsonArray(int level) {
    if (OpensEmpty(']')) return Text("[]");
    JsonNode array{JsonNode::Kind::Array, {}, {}, {}};
    while (!AtEnd()) {
      array.children.push_back(PrettyPrintJsonValue(level + 1));
      if (tooDeep_) return {};
      if (!StepToNext(']')) break;
    }
    return array;
  }

  const std::string& text_;
  size_t position_;
  bool tooDeep_ = false;
};

// Writes a node at level into out, each member or element on its own line, indented.
void WriteJson(const JsonNode& node, int level, std::string& out) {
  if (node.kind == JsonNode::Kind::Text) {
    out += node.text;
    return;
  }
  const bool object = node.kind == JsonNode::Kind::Object;
  out += object ? "{\n" : "[\n";
  for (size_t i = 0; i < node.children.size(); ++i) {
    out += Indent(level + 1);
    if (object) out += node.children[i].key + ": ";
    WriteJson(node.children[i], level + 1, out);
    out += i + 1 < node.children.size() ? ",\n" : "\n";
  }
  out += Indent(level);
  out += object ? "}" : "]";
}

}  // namespace

std::optional<std::string> LayOutJson(const std::string& text, size_t position) {
  JsonLayoutReader reader(text, position);
  const JsonNode value = reader.PrettyPrintJsonValue(0);
  if (reader.TooDeep()) return std::nullopt;
  std::string out;
  WriteJson(value, 0, out);
  return out;
}

}  // namespace Tarnwell
