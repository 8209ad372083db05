tarnwell_test_suite(mainwindow-results
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/results_model_test.cpp
  DEPS tarnwell_mainwindow_model)

tarnwell_gui_test_suite(mainwindow-results
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/results_view_gui_test.cpp
  DEPS tarnwell_mainwindow)

add_test(NAME mainwindow_results.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_mainwindow_results>)
set_tests_properties(mainwindow_results.ModelTestsLinkNoWxGui PROPERTIES LABELS mainwindow-results)
