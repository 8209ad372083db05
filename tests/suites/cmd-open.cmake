tarnwell_test_suite(cmd-open
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/open_selected_result_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/open_result_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_mainwindow_model)

# The command's rules run without a display: the model's test program links no wx GUI library.
add_test(NAME cmd-open.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_cmd_open>)
set_tests_properties(cmd-open.ModelProgramLinksNoWxGui PROPERTIES LABELS cmd-open)

tarnwell_gui_test_suite(cmd-open
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_open_result_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/open_result_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_mainwindow)
