/*
 * Turns the GTK text buffer's signals into TextEditHistory changes: insert-text and delete-range
 * report each edit with its character offset, and begin-user-action and end-user-action bracket
 * one user action. A deletion inside an action is held back; an insertion at the same offset
 * merges with it into one change, anything else records it on its own first, and the end of the
 * action records whatever is still held. Pause and Resume drop changes the program makes itself.
 */
#include "tools/text_editor_edit_recorder.h"

#include <utility>

#include "platform/gui/pane_buffer.h"
#include "tools/model/text_edit_history.h"

namespace Tarnwell {

TextEditorEditRecorder::TextEditorEditRecorder(wxTextCtrl* pane, TextEditHistory& history)
    : buffer(PaneBuffer(pane)), history(history) {
  // Connected before the buffer's own handlers: the position is where the text goes in, and
  // the deleted text is still there to be read.
  g_signal_connect(buffer, "insert-text",
                   G_CALLBACK(+[](GtkTextBuffer*, GtkTextIter* location, gchar* text, gint length, gpointer self) {
                     // length counts bytes, so the copy takes exactly the inserted UTF-8 text,
                     // while the offset counts characters.
                     static_cast<TextEditorEditRecorder*>(self)->Inserted(gtk_text_iter_get_offset(location),
                                                                          std::string(text, length));
                   }),
                   this);
  g_signal_connect(buffer, "delete-range",
                   G_CALLBACK(+[](GtkTextBuffer* buffer, GtkTextIter* start, GtkTextIter* end, gpointer self) {
                     // gtk_text_buffer_get_text allocates the string, so it is freed once Deleted
                     // has its own copy.
                     gchar* removed = gtk_text_buffer_get_text(buffer, start, end, TRUE);
                     static_cast<TextEditorEditRecorder*>(self)->Deleted(gtk_text_iter_get_offset(start), removed);
                     g_free(removed);
                   }),
                   this);
  g_signal_connect(buffer, "begin-user-action", G_CALLBACK(+[](GtkTextBuffer*, gpointer self) {
                     static_cast<TextEditorEditRecorder*>(self)->inUserAction = true;
                   }),
                   this);
  g_signal_connect(buffer, "end-user-action", G_CALLBACK(+[](GtkTextBuffer*, gpointer self) {
                     auto* recorder = static_cast<TextEditorEditRecorder*>(self);
                     recorder->FlushDeletion();
                     recorder->inUserAction = false;
                   }),
                   this);
}

// Drops every handler connected with this recorder as data, so no signal reaches it after
// destruction.
TextEditorEditRecorder::~TextEditorEditRecorder() { g_signal_handlers_disconnect_by_data(buffer, this); }

void TextEditorEditRecorder::Inserted(long position, std::string text) {
  if (paused) return;
  // Example: selecting "abc" at offset 5 and typing "x" holds a deletion at 5, then an insertion
  // at 5 arrives and both are recorded as one change from "abc" to "x".
  if (heldDeletion && heldDeletion->position == position) {
    history.RecordChange(position, std::move(heldDeletion->removed), std::move(text));
    heldDeletion.reset();
    return;
  }
  FlushDeletion();
  history.RecordChange(position, {}, std::move(text));
}

void TextEditorEditRecorder::Deleted(long position, std::string removed) {
  if (paused) return;
  // A deletion already held is recorded first, so two deletions in one action keep their order.
  FlushDeletion();
  if (inUserAction) {
    heldDeletion = Deletion{position, std::move(removed)};
    return;
  }
  history.RecordChange(position, std::move(removed), {});
}

void TextEditorEditRecorder::FlushDeletion() {
  if (!heldDeletion) return;
  history.RecordChange(heldDeletion->position, std::move(heldDeletion->removed), {});
  heldDeletion.reset();
}

}  // namespace Tarnwell
