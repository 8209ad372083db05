tarnwell_test_suite(input-panel
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/source_kind_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/ftp_url_source_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/source_row_build_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/source_row_validation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/recent_paths_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
  DEPS tarnwell_dialogs_model)

# The panel's rules run without a display: the model's test program links no wx GUI library.
add_test(NAME input_panel.ModelLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_input_panel>)
set_tests_properties(input_panel.ModelLinksNoWxGui PROPERTIES LABELS input-panel)

tarnwell_gui_test_suite(input-panel
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/directory_input_panel_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
  DEPS tarnwell_dialogs)
