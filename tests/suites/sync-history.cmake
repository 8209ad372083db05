tarnwell_test_suite(sync-history
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/sync_rules_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/sync_preview_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/restore_session_model_test.cpp
  DEPS tarnwell_dialogs_model tarnwell_engine tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(sync-history
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/sync_rules_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/sync_preview_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/restore_session_dialog_gui_test.cpp
  DEPS tarnwell_dialogs)

# The dialogs' rules are tested without a display: the model tests link no wx GUI library.
add_test(NAME sync-history.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_sync_history>)
set_tests_properties(sync-history.ModelTestsLinkNoWxGui PROPERTIES LABELS sync-history)
