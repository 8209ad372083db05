tarnwell_test_suite(mainwindow-trust
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/trust_model_test.cpp
  DEPS tarnwell_mainwindow_model tarnwell_dialogs_model)

add_test(NAME mainwindow_trust.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_mainwindow_trust>)
set_tests_properties(mainwindow_trust.ModelTestsLinkNoWxGui PROPERTIES LABELS mainwindow-trust)

tarnwell_gui_test_suite(mainwindow-trust
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_trust_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_test_servers.cpp
  DEPS tarnwell_mainwindow)
