# Saved sessions, the home screen's actions, workspaces and session tabs.
tarnwell_test_suite(sessions-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/sessions_model_test.cpp
  DEPS tarnwell_mainwindow_model)

add_test(NAME sessions_gui.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_sessions_gui>)
set_tests_properties(sessions_gui.ModelTestsLinkNoWxGui PROPERTIES LABELS sessions-gui)

tarnwell_gui_test_suite(sessions-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_sessions_gui_test.cpp
  DEPS tarnwell_mainwindow)
