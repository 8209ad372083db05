tarnwell_test_suite(cmd-tools
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/archive_reports_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/specific_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/tool_commands_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/csv_delimiter_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/file_dialog_wildcard_test.cpp
  DEPS tarnwell_mainwindow_model tarnwell_compare_model)

# The commands' rules run without a display: the model's test program links no wx GUI library.
add_test(NAME cmd-tools.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_cmd_tools>)
set_tests_properties(cmd-tools.ModelProgramLinksNoWxGui PROPERTIES LABELS cmd-tools)

tarnwell_gui_test_suite(cmd-tools
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_tool_windows_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/csv_delimiter_display_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/xlsx/xlsx_fixtures.cpp
  DEPS tarnwell_mainwindow)
