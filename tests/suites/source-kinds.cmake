# Every source kind from the main window: credentials, names' case, failure reasons, passwords.
tarnwell_test_suite(source-kinds
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/listing_failure_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/row_credentials_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/source_kinds_model_test.cpp
  DEPS tarnwell_mainwindow_model tarnwell_dialogs_model tarnwell_sources tarnwell_viewer_model)

add_test(NAME source_kinds.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_source_kinds>)
set_tests_properties(source_kinds.ModelTestsLinkNoWxGui PROPERTIES LABELS source-kinds)

tarnwell_gui_test_suite(source-kinds
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/source_kinds_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_local_fix_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/remote_source_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_test_servers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/apache_dav_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/s3_test_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/tree_differences.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_mainwindow tarnwell_viewer tarnwell_engine)
