tarnwell_test_suite(mainwindow-look
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_window_look_test.cpp
  DEPS tarnwell_mainwindow_model tarnwell_dialogs_model)

add_test(NAME mainwindow_look.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_mainwindow_look>)
set_tests_properties(mainwindow_look.ModelTestsLinkNoWxGui PROPERTIES LABELS mainwindow-look)

tarnwell_gui_test_suite(mainwindow-look
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_window_look_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
  DEPS tarnwell_mainwindow)

# The real program opens in the theme saved beside it.
add_test(NAME mainwindow_look.TheProgramOpensInTheSavedTheme
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../gui_support/run_under_xvfb.sh /usr/bin/python3
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/saved_theme_at_start.py $<TARGET_FILE:tarnwell>)
set_tests_properties(mainwindow_look.TheProgramOpensInTheSavedTheme PROPERTIES LABELS "mainwindow-look;gui")
