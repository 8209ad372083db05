tarnwell_test_suite(viewer-model
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../analysis/line_endings_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/text_transforms_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/text_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/pretty_print_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/smart_alignment_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/intra_line_marks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/moved_blocks_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/info_line_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/nway_diff_viewer_model_test.cpp
  DEPS tarnwell_viewer_model tarnwell_analysis tarnwell_core tarnwell_platform)

# The viewer's rules are tested without a display: the model's test program links no wx GUI
# library.
add_test(NAME viewer-model.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_model>)
set_tests_properties(viewer-model.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-model)
