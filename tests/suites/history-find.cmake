tarnwell_test_suite(history-find
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/history_dialog_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/find_in_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/snapshot_dialog_model_test.cpp
  DEPS tarnwell_dialogs_model tarnwell_cli tarnwell_sources tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(history-find
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/history_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/snapshot_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/find_in_files_dialog_gui_test.cpp
  DEPS tarnwell_dialogs)

# The windows' rules are tested without a display: the model tests link no wx GUI library.
add_test(NAME history-find.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_history_find>)
set_tests_properties(history-find.ModelTestsLinkNoWxGui PROPERTIES LABELS history-find)
