tarnwell_test_suite(cmd-versions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/versions_commands_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/open_result_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_mainwindow_model tarnwell_viewer_model)

# The commands' rules run without a display: the model's test program links no wx GUI library.
add_test(NAME cmd-versions.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_cmd_versions>)
set_tests_properties(cmd-versions.ModelProgramLinksNoWxGui PROPERTIES LABELS cmd-versions)

tarnwell_gui_test_suite(cmd-versions
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_versions_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_snapshot_find_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/open_result_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_mainwindow)
