tarnwell_test_suite(registry
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/memory_registry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/registry_value_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/registry_scanner_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/registry_snapshot_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/registry_diff_test.cpp
  DEPS tarnwell_tools_model tarnwell_core tarnwell_platform)

# The toolkit's model runs without a display: its test program links no wx GUI library.
add_test(NAME registry.ModelLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_registry>)
set_tests_properties(registry.ModelLinksNoWxGui PROPERTIES LABELS registry)
