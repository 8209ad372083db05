tarnwell_test_suite(viewer-merge
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/text_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/smart_structural_merge_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/merge_pane_test.cpp
  DEPS tarnwell_viewer_model tarnwell_analysis tarnwell_core tarnwell_platform)

# The merge pane's rules are tested without a display: the model's test program links no wx
# GUI library.
add_test(NAME viewer-merge.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_merge>)
set_tests_properties(viewer-merge.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-merge)

tarnwell_gui_test_suite(viewer-merge
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_merge_gui_test.cpp
  DEPS tarnwell_viewer)
