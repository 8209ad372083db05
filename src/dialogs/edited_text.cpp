/*
 * Returns the original bytes while the field still shows them unchanged.
 */
#include "dialogs/edited_text.h"

#include "platform/gui/text_edge.h"

namespace Tarnwell {

std::string TextFromField(const wxString& shown, const std::string& original) {
  return shown == ToWx(original) ? original : FromWx(shown);
}

}  // namespace Tarnwell
