tarnwell_test_suite(source-dialogs
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/source_browsing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
  DEPS tarnwell_dialogs_model)

# The rules run without a display: the model's test program links no wx GUI library.
add_test(NAME source_dialogs.ModelLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_source_dialogs>)
set_tests_properties(source_dialogs.ModelLinksNoWxGui PROPERTIES LABELS source-dialogs)

tarnwell_gui_test_suite(source-dialogs
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/source_browsing_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/password_prompt_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/ftp_listing_oracle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/ftp_test_servers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/apache_dav_server.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
  DEPS tarnwell_dialogs)
