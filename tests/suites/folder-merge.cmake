tarnwell_test_suite(folder-merge
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/three_way_merge_files_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/three_way_folder_merge_model_test.cpp
  DEPS tarnwell_dialogs_model tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(folder-merge
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/three_way_folder_merge_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/three_way_folder_merge_outside_test.cpp
  DEPS tarnwell_dialogs)

# The merge's rules are tested without a display: the model tests link no wx GUI library.
add_test(NAME folder-merge.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_folder_merge>)
set_tests_properties(folder-merge.ModelTestsLinkNoWxGui PROPERTIES LABELS folder-merge)
