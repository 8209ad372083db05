#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Tarnwell {

// The fixed word lists of the syntax highlighter. Each call returns a new vector of the list's
// words in their stored order; SyntaxHighlighter::IsKeyword says which language uses which.

// 75 words: C and C++ keywords with the alternative operator spellings, coroutine and concept
// words, but no fundamental types and no true, false or nullptr. Serves C, C++, Java and C#.
std::vector<std::string> GetCppKeywords();
// 34 words: fundamental and standard type names; the last four carry "std::" and so never
// match a scanned word.
std::vector<std::string> GetCppTypeNames();
std::vector<std::string> GetPythonKeywords();  // 32 words
std::vector<std::string> GetJavaScriptKeywords();  // 61 words, also Dart's
std::vector<std::string> GetTypeScriptKeywords();  // the JavaScript list, then 15 words
std::vector<std::string> GetGoKeywords();  // 58 words: keywords, built-in types and functions
std::vector<std::string> GetRustKeywords();  // 70 words: keywords, reserved words, primitive types
std::vector<std::string> GetKotlinKeywords();  // 90 words
std::vector<std::string> GetSwiftKeywords();  // 71 words
std::vector<std::string> GetPhpKeywords();  // 77 words
std::vector<std::string> GetRubyKeywords();  // 52 words: keywords, then common core methods
// 163 words: 110 in upper case, then the lower-case spelling of 53 of them.
std::vector<std::string> GetSqlKeywords();
std::vector<std::string> GetShellKeywords();  // 65 words: shell, then PowerShell words and cmdlets
std::vector<std::string> GetLuaKeywords();  // 47 words: keywords, then standard globals

// Whether word is, byte for byte, an entry of GetCppTypeNames.
bool IsCppTypeName(std::string_view word);

}  // namespace Tarnwell
