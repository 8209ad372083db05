tarnwell_test_suite(registry-hive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tools/model/registry_hive_test.cpp
  DEPS tarnwell_tools_model tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(registry-hive
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../tools/registry_hive_gui_test.cpp
  DEPS tarnwell_tools)
