# The workbook reader's zip and XML layers: wxWidgets' base and xml libraries only, no GUI
# library, so a reader's test program still links none. Made before the full set below, which
# sets the same wxWidgets_* variables again.
find_package(wxWidgets REQUIRED COMPONENTS xml base)
add_library(Tarnwell::WxBaseXml INTERFACE IMPORTED)
target_include_directories(Tarnwell::WxBaseXml SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_options(Tarnwell::WxBaseXml INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(Tarnwell::WxBaseXml INTERFACE ${wxWidgets_LIBRARIES})
target_compile_definitions(Tarnwell::WxBaseXml INTERFACE ${wxWidgets_DEFINITIONS} wxNO_IMPLICIT_WXSTRING_ENCODING)

# The windowed application's toolkit: wxWidgets with every GUI library the windows use, and GTK 3
# for the few places that talk to the toolkit under wx (the text-pane layer, the window tests).
# wxWidgets::wxWidgets (core + base, made before) stays as it is for the similarity matchers.
find_package(wxWidgets REQUIRED COMPONENTS gl webview aui html xml core base)
add_library(Tarnwell::WxGui INTERFACE IMPORTED)
target_include_directories(Tarnwell::WxGui SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_options(Tarnwell::WxGui INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(Tarnwell::WxGui INTERFACE ${wxWidgets_LIBRARIES})
# No text crosses into a wxString through the locale's conversion: only wxS("...") literals and
# the explicit UTF-8 edge (platform/gui/text_edge.h) compile.
target_compile_definitions(Tarnwell::WxGui INTERFACE ${wxWidgets_DEFINITIONS} wxNO_IMPLICIT_WXSTRING_ENCODING)

pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# The web views' WebKit, for their settings: the 4.0 API, the one wx's web view links.
pkg_check_modules(WEBKIT2GTK REQUIRED IMPORTED_TARGET webkit2gtk-4.0)

# The 3D model views draw with OpenGL 1.x and GLU (Mesa), through wx's gl library above.
find_package(OpenGL REQUIRED)
