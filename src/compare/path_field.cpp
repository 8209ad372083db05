/*
 * Copies a path field's text back into a byte path only when the user has edited it.
 */
#include "compare/path_field.h"

#include <wx/textctrl.h>

#include "platform/gui/text_edge.h"

namespace Tarnwell {

void TakePathFrom(const wxTextCtrl* field, std::string& path) {
  if (field->GetValue() != ToWx(path)) path = FromWx(field->GetValue());
}

}  // namespace Tarnwell
