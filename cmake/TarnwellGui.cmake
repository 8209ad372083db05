# The windowed application's toolkit: wxWidgets with every GUI library the windows use, and GTK 3
# for the few places that talk to the toolkit under wx (the text-pane layer, the window tests).
# wxWidgets::wxWidgets (core + base, made before) stays as it is for the similarity matchers.
find_package(wxWidgets REQUIRED COMPONENTS webview aui html xml core base)
add_library(Tarnwell::WxGui INTERFACE IMPORTED)
target_include_directories(Tarnwell::WxGui SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_options(Tarnwell::WxGui INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(Tarnwell::WxGui INTERFACE ${wxWidgets_LIBRARIES})
# No text crosses into a wxString through the locale's conversion: only wxS("...") literals and
# the explicit UTF-8 edge (platform/gui/text_edge.h) compile.
target_compile_definitions(Tarnwell::WxGui INTERFACE ${wxWidgets_DEFINITIONS} wxNO_IMPLICIT_WXSTRING_ENCODING)

pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
