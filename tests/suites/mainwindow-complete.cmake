tarnwell_test_suite(mainwindow-complete
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/run_completion_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/line_ending_fix_test.cpp
  DEPS tarnwell_mainwindow_model)

tarnwell_gui_test_suite(mainwindow-complete
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_completion_gui_test.cpp
  DEPS tarnwell_mainwindow)

add_test(NAME mainwindow_complete.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_mainwindow_complete>)
set_tests_properties(mainwindow_complete.ModelTestsLinkNoWxGui PROPERTIES LABELS mainwindow-complete)
