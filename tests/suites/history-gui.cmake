tarnwell_test_suite(history-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/history_reports_test.cpp
  DEPS tarnwell_mainwindow_model)

# The reports' rules run without a display: the model's test program links no wx GUI library.
add_test(NAME history_gui.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_history_gui>)
set_tests_properties(history_gui.ModelTestsLinkNoWxGui PROPERTIES LABELS history-gui)

tarnwell_gui_test_suite(history-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_history_gui_test.cpp
  DEPS tarnwell_mainwindow)
