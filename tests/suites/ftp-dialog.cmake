tarnwell_test_suite(ftp-dialog
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/ftp_auth_dialog_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/ftp_connection_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/ftp_listing_oracle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_test_servers.cpp
  DEPS tarnwell_dialogs_model)

# The dialog's rules run without a display: the model's test program links no wx GUI library.
add_test(NAME ftp_dialog.ModelLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_ftp_dialog>)
set_tests_properties(ftp_dialog.ModelLinksNoWxGui PROPERTIES LABELS ftp-dialog)

tarnwell_gui_test_suite(ftp-dialog
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/ftp_auth_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/ftp_listing_oracle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_test_servers.cpp
  DEPS tarnwell_dialogs)
