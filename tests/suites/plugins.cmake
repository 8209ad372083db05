tarnwell_test_suite(plugins
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/file_viewer_plugin_registry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/plugin_manager_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/acf_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/acf_compare_model_test.cpp
  DEPS tarnwell_compare_model)

# The registry, the ACF reader and the comparison's rules run without a display.
add_test(NAME plugins.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_plugins>)
set_tests_properties(plugins.ModelProgramLinksNoWxGui PROPERTIES LABELS plugins)

tarnwell_gui_test_suite(plugins
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/plugin_manager_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/acf_compare_dialog_gui_test.cpp
  DEPS tarnwell_compare)
