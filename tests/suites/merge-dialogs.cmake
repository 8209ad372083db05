tarnwell_test_suite(merge-dialogs
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/merge_recommendation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/merge_dialog_nway_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/base_selection_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../platform/pane_text_bytes_test.cpp
  DEPS tarnwell_viewer_model tarnwell_analysis tarnwell_core tarnwell_platform)

# The dialogs' rules are tested without a display: the model's test program links no wx GUI
# library.
add_test(NAME merge-dialogs.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_merge_dialogs>)
set_tests_properties(merge-dialogs.ModelProgramLinksNoWxGui PROPERTIES LABELS merge-dialogs)

tarnwell_gui_test_suite(merge-dialogs
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/merge_dialog_nway_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/base_selection_dialog_gui_test.cpp
  DEPS tarnwell_viewer)
