// A sample the check must catch.
const char* Convert() { return wxConvLocal.cWX2MB(text); }
