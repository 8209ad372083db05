tarnwell_test_suite(mainwindow-tools
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/tool_commands_model_test.cpp
  DEPS tarnwell_mainwindow_model)

# The rules run without a display: the model's test program links no wx GUI library.
add_test(NAME mainwindow_tools.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_mainwindow_tools>)
set_tests_properties(mainwindow_tools.ModelTestsLinkNoWxGui PROPERTIES LABELS mainwindow-tools)

tarnwell_gui_test_suite(mainwindow-tools
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_tools_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/file_browser_panel_gui_test.cpp
  DEPS tarnwell_mainwindow)
