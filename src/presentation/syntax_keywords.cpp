/*
 * Holds the fixed word lists behind keyword highlighting: one function per language family, plus a
 * list of C++ type names. Each function returns its words as a new vector built from a braced
 * list, and none of them share any state. The word lookup calls each list function once.
 * KeywordSets fills hash sets from the results, and IsCppTypeName keeps a static set of the type
 * names. Because lookups go through hash sets, the order of entries here never changes a result.
 * Matching is byte for byte, so case matters in every entry.
 */
#include "presentation/syntax_keywords.h"

namespace Tarnwell {

// KeywordListOf hands out this list for SyntaxLanguage::Cpp. The words true, false, NULL and
// nullptr are kept in the cppLiterals array of the word lookup instead.
std::vector<std::string> GetCppKeywords() {
  // Each string literal becomes a std::string, so every call allocates the whole list again;
  // KeywordSets makes that call only once.
  return {
      "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "break", "case", "catch", "class",
      "compl", "concept", "const", "consteval", "constexpr", "constinit", "const_cast", "continue", "co_await",
      "co_return", "co_yield", "decltype", "default", "delete", "do", "dynamic_cast", "else", "enum", "explicit",
      "export", "extern", "for", "friend", "goto", "if", "inline", "mutable", "namespace", "new", "noexcept",
      "not", "not_eq", "operator", "or", "or_eq", "private", "protected", "public", "register",
      "reinterpret_cast", "requires", "return", "sizeof", "static", "static_assert", "static_cast", "struct",
      "switch", "template", "this", "thread_local", "throw", "try", "typedef", "typeid", "typename", "union",
      "using", "virtual", "volatile", "while", "xor", "xor_eq",
  };
}

// Only IsCppTypeName reads this list, through a static set it builds from one call on its first
// use.
std::vector<std::string> GetCppTypeNames() {
  // Names are matched whole and case-sensitively, so "string" and "vector" are type names here
  // while "String" and "Vector" are not.
  return {
      "void", "bool", "char", "wchar_t", "char8_t", "char16_t", "char32_t", "short", "int", "long", "signed",
      "unsigned", "float", "double", "size_t", "int8_t", "int16_t", "int32_t", "int64_t", "uint8_t", "uint16_t",
      "uint32_t", "uint64_t", "string", "vector", "map", "set", "list", "deque", "array", "std::string",
      "std::vector", "std::map", "std::set",
  };
}

// Python's True, False and None are not in this list; the lookup's pythonLiterals array holds
// them.
std::vector<std::string> GetPythonKeywords() {
  return {
      "and", "as", "assert", "async", "await", "break", "class", "continue", "def", "del", "elif", "else",
      "except", "finally", "for", "from", "global", "if", "import", "in", "is", "lambda", "nonlocal", "not", "or",
      "pass", "raise", "return", "try", "while", "with", "yield",
  };
}

// KeywordListOf uses this list for both SyntaxLanguage::JavaScript and SyntaxLanguage::Dart, and
// GetTypeScriptKeywords extends it.
std::vector<std::string> GetJavaScriptKeywords() {
  // Besides true keywords, the list holds primitive type names and words such as "arguments" and
  // "eval", so IsKeyword also accepts those.
  return {
      "abstract", "arguments", "await", "boolean", "break", "byte", "case", "catch", "char", "class", "const",
      "continue", "debugger", "default", "delete", "do", "double", "else", "enum", "eval", "export", "extends",
      "final", "finally", "float", "for", "function", "goto", "if", "implements", "import", "in", "instanceof",
      "int", "interface", "let", "long", "native", "new", "package", "private", "protected", "public", "return",
      "short", "static", "super", "switch", "synchronized", "this", "throw", "throws", "transient", "try",
      "typeof", "var", "void", "volatile", "while", "with", "yield",
  };
}

// The JavaScript list is copied first and then appended to, so any change to GetJavaScriptKeywords
// flows into TypeScript as well.
std::vector<std::string> GetTypeScriptKeywords() {
  std::vector<std::string> words = GetJavaScriptKeywords();
  // None of the appended words is already in the JavaScript list; a repeat would collapse anyway
  // in the WordSet built from the result.
  words.insert(words.end(), {"type", "namespace", "module", "declare", "readonly", "override", "as", "satisfies",
                             "infer", "keyof", "is", "asserts", "accessor", "using", "async"});
  return words;
}

// Go's built-in types and functions sit in the keyword list itself, while true, false, nil and
// iota come from goLiterals.
std::vector<std::string> GetGoKeywords() {
  return {
      "break", "case", "chan", "const", "continue", "default", "defer", "else", "fallthrough", "for", "func",
      "go", "goto", "if", "import", "interface", "map", "package", "range", "return", "select", "struct",
      "switch", "type", "var", "any", "bool", "byte", "complex64", "complex128", "error", "float32", "float64",
      "int", "int8", "int16", "int32", "int64", "rune", "string", "uint", "uint8", "uint16", "uint32", "uint64",
      "uintptr", "append", "cap", "close", "copy", "delete", "len", "make", "new", "panic", "print", "println",
      "recover",
  };
}

// true and false appear both here and among the Rust literal words, so IsKeyword and IsLiteralWord
// both accept them.
std::vector<std::string> GetRustKeywords() {
  // "Self" and "self" are separate entries because lookup is case-sensitive.
  return {
      "as", "async", "await", "break", "const", "continue", "crate", "dyn", "else", "enum", "extern", "false",
      "fn", "for", "if", "impl", "in", "let", "loop", "match", "mod", "move", "mut", "pub", "ref", "return",
      "self", "Self", "static", "struct", "super", "trait", "true", "type", "unsafe", "use", "where", "while",
      "abstract", "become", "box", "do", "final", "macro", "override", "priv", "try", "typeof", "unsized",
      "virtual", "yield", "bool", "char", "f32", "f64", "i8", "i16", "i32", "i64", "i128", "isize", "str", "u8",
      "u16", "u32", "u64", "u128", "usize", "String", "Vec",
  };
}

// As with Rust, true, false and null are both here and in nullLiterals, which Kotlin shares with
// Dart.
std::vector<std::string> GetKotlinKeywords() {
  return {
      "as", "break", "class", "continue", "do", "else", "false", "for", "fun", "if", "in", "interface", "is",
      "null", "object", "package", "return", "super", "this", "throw", "true", "try", "typealias", "typeof",
      "val", "var", "when", "while", "by", "catch", "constructor", "delegate", "dynamic", "field", "file",
      "finally", "get", "import", "init", "param", "property", "receiver", "set", "setparam", "value", "where",
      "actual", "abstract", "annotation", "companion", "crossinline", "data", "enum", "expect", "external",
      "final", "infix", "inline", "inner", "internal", "lateinit", "noinline", "open", "operator", "out",
      "override", "private", "protected", "public", "reified", "sealed", "suspend", "tailrec", "vararg",
      "Boolean", "Byte", "Char", "Double", "Float", "Int", "Long", "Short", "String", "Unit", "Any", "Nothing",
      "Array", "List", "Map", "Set",
  };
}

// LiteralWordsOf has no case for Swift, so true, false and nil are recognised only through this
// list.
std::vector<std::string> GetSwiftKeywords() {
  return {
      "associatedtype", "class", "deinit", "enum", "extension", "fileprivate", "func", "import", "init", "inout",
      "internal", "let", "open", "operator", "precedencegroup", "private", "protocol", "public", "rethrows",
      "static", "struct", "subscript", "typealias", "var", "break", "case", "catch", "continue", "default",
      "defer", "do", "else", "fallthrough", "for", "guard", "if", "in", "repeat", "return", "throw", "switch",
      "where", "while", "Any", "as", "false", "is", "nil", "self", "Self", "super", "throws", "true", "try",
      "async", "await", "actor", "isolated", "nonisolated", "distributed", "Int", "Double", "Float", "Bool",
      "String", "Character", "Optional", "Array", "Dictionary", "Set", "Void",
  };
}

// PHP likewise has no literal array, so true, false and null match only as these lower-case
// keyword entries; "TRUE" does not match.
std::vector<std::string> GetPhpKeywords() {
  return {
      "abstract", "and", "array", "as", "break", "callable", "case", "catch", "class", "clone", "const",
      "continue", "declare", "default", "die", "do", "echo", "else", "elseif", "empty", "enddeclare", "endfor",
      "endforeach", "endif", "endswitch", "endwhile", "eval", "exit", "extends", "final", "finally", "fn", "for",
      "foreach", "function", "global", "goto", "if", "implements", "include", "include_once", "instanceof",
      "insteadof", "interface", "isset", "list", "match", "namespace", "new", "or", "print", "private",
      "protected", "public", "readonly", "require", "require_once", "return", "static", "switch", "throw",
      "trait", "try", "unset", "use", "var", "while", "xor", "yield", "bool", "int", "float", "string", "void",
      "null", "true", "false",
  };
}

// true, false, nil and self are both here and in rubyLiterals. The entry "defined?" keeps its
// question mark.
std::vector<std::string> GetRubyKeywords() {
  return {
      "BEGIN", "END", "alias", "and", "begin", "break", "case", "class", "def", "defined?", "do", "else", "elsif",
      "end", "ensure", "false", "for", "if", "in", "module", "next", "nil", "not", "or", "redo", "rescue",
      "retry", "return", "self", "super", "then", "true", "undef", "unless", "until", "when", "while", "yield",
      "puts", "print", "p", "require", "require_relative", "include", "extend", "attr_accessor", "attr_reader",
      "attr_writer", "lambda", "proc", "raise", "fail",
  };
}

// Because matching is case-sensitive, both spellings are stored, and a mixed-case word such as
// "Select" matches neither.
std::vector<std::string> GetSqlKeywords() {
  // Only some upper-case words have a lower-case twin, so "top" or "varchar" is not a keyword.
  return {
      "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "NULL", "LIKE", "BETWEEN", "EXISTS", "ALL",
      "ANY", "SOME", "INSERT", "INTO", "VALUES", "UPDATE", "SET", "DELETE", "CREATE", "TABLE", "VIEW", "INDEX",
      "UNIQUE", "PRIMARY", "KEY", "FOREIGN", "REFERENCES", "CONSTRAINT", "CHECK", "DEFAULT", "ALTER", "DROP",
      "TRUNCATE", "RENAME", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "OUTER", "CROSS", "ON", "USING", "AS",
      "UNION", "INTERSECT", "EXCEPT", "GROUP", "BY", "HAVING", "ORDER", "ASC", "DESC", "LIMIT", "OFFSET",
      "DISTINCT", "TOP", "ROWNUM", "FETCH", "FIRST", "ROWS", "ONLY", "BEGIN", "COMMIT", "ROLLBACK", "TRANSACTION",
      "SAVEPOINT", "GRANT", "REVOKE", "DENY", "WITH", "CASE", "WHEN", "THEN", "ELSE", "END", "IF", "PROCEDURE",
      "FUNCTION", "TRIGGER", "CURSOR", "DECLARE", "INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "VARCHAR",
      "NVARCHAR", "CHAR", "TEXT", "NTEXT", "FLOAT", "REAL", "DOUBLE", "DECIMAL", "NUMERIC", "DATE", "TIME",
      "DATETIME", "TIMESTAMP", "BOOLEAN", "BIT", "BINARY", "VARBINARY", "BLOB", "CLOB", "select", "from", "where",
      "and", "or", "not", "in", "is", "null", "like", "between", "exists", "insert", "into", "values", "update",
      "set", "delete", "create", "table", "view", "index", "join", "inner", "left", "right", "full", "outer",
      "on", "as", "union", "group", "by", "having", "order", "asc", "desc", "limit", "offset", "distinct",
      "begin", "commit", "rollback", "transaction", "case", "when", "then", "else", "end", "if", "procedure",
      "function", "trigger",
  };
}

// KeywordListOf returns this list only for SyntaxLanguage::Shell; PowerShell has no case there and
// so gets an empty keyword set.
std::vector<std::string> GetShellKeywords() {
  return {
      "if", "then", "else", "elif", "fi", "for", "while", "do", "done", "case", "esac", "in", "function",
      "return", "exit", "break", "continue", "local", "declare", "typeset", "readonly", "export", "unset", "true",
      "false", "echo", "printf", "read", "source", "exec", "test", "alias", "unalias", "set", "shift", "trap",
      "param", "begin", "process", "end", "filter", "foreach", "switch", "try", "catch", "finally", "throw",
      "class", "enum", "using", "hidden", "static", "Where-Object", "ForEach-Object", "Select-Object", "Get-Item",
      "Set-Item", "New-Item", "Remove-Item", "Invoke-Command", "Write-Host", "Write-Output", "Write-Error",
      "Get-Help", "Get-Command",
  };
}

// Lua's true, false and nil are both here and in luaLiterals.
std::vector<std::string> GetLuaKeywords() {
  // After the keywords come standard global functions and library table names such as "string" and
  // "table", so those names count as keywords wherever they appear.
  return {
      "and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if", "in", "local",
      "nil", "not", "or", "repeat", "return", "then", "true", "until", "while", "print", "tostring", "tonumber",
      "type", "ipairs", "pairs", "require", "pcall", "xpcall", "error", "assert", "select", "rawget", "rawset",
      "rawlen", "rawequal", "setmetatable", "getmetatable", "table", "string", "math", "io", "os", "coroutine",
      "utf8",
  };
}

}  // namespace Tarnwell
