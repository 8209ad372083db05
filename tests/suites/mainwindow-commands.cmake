tarnwell_test_suite(mainwindow-commands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/commands_model_test.cpp
  DEPS tarnwell_mainwindow_model)

tarnwell_gui_test_suite(mainwindow-commands
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_commands_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_live_watch_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_shortcuts_gui_test.cpp
  DEPS tarnwell_mainwindow)

add_test(NAME mainwindow_commands.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_mainwindow_commands>)
set_tests_properties(mainwindow_commands.ModelTestsLinkNoWxGui PROPERTIES LABELS mainwindow-commands)
