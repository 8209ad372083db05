tarnwell_test_suite(align-filter
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/alignment_dialog_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/alignment_sample_tree_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/filter_dialog_model_test.cpp
  DEPS tarnwell_dialogs_model tarnwell_engine tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(align-filter
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/alignment_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/filter_dialog_gui_test.cpp
  DEPS tarnwell_dialogs)

# The dialogs' rules are tested without a display: the model tests link no wx GUI library.
add_test(NAME align-filter.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_align_filter>)
set_tests_properties(align-filter.ModelTestsLinkNoWxGui PROPERTIES LABELS align-filter)
