tarnwell_test_suite(exports-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/exports_model_test.cpp
  DEPS tarnwell_mainwindow_model)

add_test(NAME exports_gui.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_exports_gui>)
set_tests_properties(exports_gui.ModelTestsLinkNoWxGui PROPERTIES LABELS exports-gui)

tarnwell_gui_test_suite(exports-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/exports_gui_test.cpp
  DEPS tarnwell_mainwindow)
