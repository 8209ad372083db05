/*
 * Lays out the JSON text by appending to out_ as calls arrive. open_ holds one Level per open
 * container: its child count tells StartItem whether a comma is due, and the stack's size gives
 * the indent. Each Begin call needs a matching End before Text returns a complete document.
 */
#include "core/json_layout_writer.h"

#include "core/json_escape.h"

namespace Tarnwell {

void JsonLayoutWriter::StartItem(std::string_view key) {
  if (!open_.empty()) {
    // The post-increment means the first child sees 0 and gets no comma; each later child puts one
    // after the line before it.
    if (open_.back().children++ > 0) out_ += ',';
    out_ += '\n';
    out_.append(2 * open_.size(), ' ');
  }
  // The key is written only inside an object; the root and array elements ignore it.
  if (!open_.empty() && !open_.back().isArray) out_ += JsonQuote(key) + ": ";
}

void JsonLayoutWriter::Open(std::string_view key, char bracket, bool isArray) {
  StartItem(key);
  out_ += bracket;
  open_.push_back(Level{isArray, 0});
}

void JsonLayoutWriter::BeginObject() { Open({}, '{', false); }

void JsonLayoutWriter::BeginObject(std::string_view key) { Open(key, '{', false); }

void JsonLayoutWriter::BeginArray(std::string_view key) { Open(key, '[', true); }

void JsonLayoutWriter::End() {
  if (open_.empty()) return;
  Level closed = open_.back();
  open_.pop_back();
  // An empty container gets a second line feed, which leaves an empty line between its brackets.
  // The indent is taken after the pop, so the closer lines up with its opener's line.
  if (closed.children == 0) out_ += '\n';
  out_ += '\n';
  out_.append(2 * open_.size(), ' ');
  out_ += closed.isArray ? ']' : '}';
}

void JsonLayoutWriter::String(std::string_view key, std::string_view value) { Raw(key, JsonQuote(value)); }

void JsonLayoutWriter::Bool(std::string_view key, bool value) { Raw(key, value ? "true" : "false"); }

void JsonLayoutWriter::Raw(std::string_view key, std::string_view json) {
  StartItem(key);
  out_ += json;
}

}  // namespace Tarnwell
