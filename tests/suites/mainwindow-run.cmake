tarnwell_test_suite(mainwindow-run
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/run_start_test.cpp
  DEPS tarnwell_mainwindow_model)

tarnwell_gui_test_suite(mainwindow-run
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_run_gui_test.cpp
  DEPS tarnwell_mainwindow)

add_test(NAME mainwindow_run.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_mainwindow_run>)
set_tests_properties(mainwindow_run.ModelTestsLinkNoWxGui PROPERTIES LABELS mainwindow-run)

# The real program: started on a virtual display and closed as a window manager closes it.
add_test(NAME mainwindow_run.TheProgramStartsAndClosesCleanly
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../gui_support/run_under_xvfb.sh /usr/bin/python3
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/close_main_window.py $<TARGET_FILE:tarnwell>)
set_tests_properties(mainwindow_run.TheProgramStartsAndClosesCleanly PROPERTIES LABELS "mainwindow-run;gui")
