pkg_check_modules(GIO_UNIX REQUIRED IMPORTED_TARGET gio-unix-2.0)

tarnwell_test_suite(hash-tools
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/hash_tools_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/shell_integration_test.cpp
  DEPS tarnwell_tools_model tarnwell_platform PkgConfig::GIO_UNIX)

tarnwell_gui_test_suite(hash-tools
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tools/hash_tools_gui_test.cpp
  DEPS tarnwell_tools)
