// Times the text editor opened on a C++ source of 100,000 lines (read, tokenise, colour, first
// frame) against the same text in a .txt file, which is not coloured, and the colouring again
// after an edit. Needs a display: bench/text_editor.sh runs it under xvfb-run.
#include <wx/app.h>
#include <wx/textctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/atomic_file.h"
#include "platform/temp_folder.h"
#include "tools/text_editor_frame.h"
#include "first_frame.h"
#include "window_bench.h"

namespace {

using Tarnwell::Bench::Seconds;
using Tarnwell::Bench::Settle;
using Tarnwell::Bench::WaitUntilDrawn;

// The frame's editor: the one multi-line control of its one panel.
wxTextCtrl* EditorOf(Tarnwell::TextEditorFrame* frame) {
  for (wxWindow* child : frame->GetChildren().front()->GetChildren())
    if (auto* text = dynamic_cast<wxTextCtrl*>(child)) return text;
  return nullptr;
}

// Seconds from constructing the editor on path to the first frame that draws its text; the
// frame is kept, settled (GTK then has laid out every line).
double OpenSeconds(const std::string& path, Tarnwell::TextEditorFrame*& frame) {
  const auto start = std::chrono::steady_clock::now();
  frame = new Tarnwell::TextEditorFrame(nullptr, path);
  frame->Show();
  WaitUntilDrawn({EditorOf(frame)});
  const double seconds = Seconds(start);
  Settle();
  return seconds;
}

// Mean seconds for one key typed in the middle of the text of frame, from the key to the frame
// that draws it.
double KeySeconds(Tarnwell::TextEditorFrame* frame) {
  wxTextCtrl* editor = EditorOf(frame);
  editor->SetFocus();
  editor->SetInsertionPoint(editor->GetLastPosition() / 2);
  editor->ShowPosition(editor->GetInsertionPoint());
  Settle();
  constexpr int kKeys = 20;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kKeys; ++i) {
    editor->WriteText(wxS("x"));
    WaitUntilDrawn({editor});
  }
  const double seconds = Seconds(start) / kKeys;
  Settle();
  return seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv)) return 1;

  const std::filesystem::path folder = Tarnwell::MakePrivateTempFolder("twl_editor_bench_");
  if (folder.empty()) return 1;
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "  if (value" + std::to_string(i) + " > 0) return \"text\" + std::to_string(" + std::to_string(i) + ");  // note\n";
  const std::string source = folder / "long.cpp";
  const std::string plain = folder / "long.txt";
  if (!Tarnwell::WriteFileAtomically(source, text) || !Tarnwell::WriteFileAtomically(plain, text)) return 1;

  Tarnwell::Bench::WarmUpToolkit();
  Tarnwell::TextEditorFrame* frame = nullptr;
  const double plainSeconds = OpenSeconds(plain, frame);
  frame->Destroy();
  Settle();
  const double sourceSeconds = OpenSeconds(source, frame);
  const auto start = std::chrono::steady_clock::now();
  frame->ApplyHighlighting();
  const double recoloured = Seconds(start);
  const double key = KeySeconds(frame);
  frame->Destroy();
  Settle();

  std::printf("lines: %d (%zu bytes)\n", lines, text.size());
  std::printf("editor on the .txt file (not coloured): %.2f s\n", plainSeconds);
  std::printf("editor on the .cpp file (coloured): %.2f s (%.1fx the .txt)\n", sourceSeconds, sourceSeconds / plainSeconds);
  std::printf("colouring again, as after an edit: %.2f s\n", recoloured);
  std::printf("one key typed in the middle of the .cpp text: %.1f ms\n", key * 1000);
  std::filesystem::remove_all(folder);
  wxEntryCleanup();
  return 0;
}
