// The windowed application's entry point.
#include <wx/app.h>

#include "app/tarnwell_app.h"
#include "platform/freed_memory.h"

wxIMPLEMENT_APP_NO_MAIN(Tarnwell::TarnwellApp);

int main(int argc, char** argv) {
  Tarnwell::BoundRetainedMemory();
  return wxEntry(argc, argv);
}
