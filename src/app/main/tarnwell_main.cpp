// The windowed application's entry point.
#include <wx/app.h>

#include "app/tarnwell_app.h"

wxIMPLEMENT_APP_NO_MAIN(Tarnwell::TarnwellApp);

int main(int argc, char** argv) { return wxEntry(argc, argv); }
