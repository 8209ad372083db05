// Tokenizes a file with the syntax highlighter, the language taken from its name, and prints
// "<tokens> <bytes> <seconds>", the seconds being the best of the given number of runs
// (default 5), reading excluded.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/atomic_file.h"
#include "presentation/syntax_highlighter.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s FILE [RUNS]\n", argv[0]);
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  std::string text;
  if (!Tarnwell::ReadWholeFileBytes(argv[1], text)) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  const Tarnwell::SyntaxLanguage language = Tarnwell::SyntaxHighlighter::DetectLanguage(argv[1]);
  double best = 1e9;
  size_t tokens = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    tokens = Tarnwell::SyntaxHighlighter::TokenizeLine(text, language).size();
    best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::printf("%zu %zu %.6f\n", tokens, text.size(), best);
  return 0;
}
