tarnwell_test_suite(registry-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tools/model/registry_export_test.cpp
  DEPS tarnwell_tools_model tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(registry-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tools/registry_toolkit_dialog_gui_test.cpp
  DEPS tarnwell_tools)
