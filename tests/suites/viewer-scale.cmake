# The N-way viewer at scale: colours put in as lines come into view, as the whole-file
# colouring gives them; long lines counted in one pass; the status line read a line at a time;
# the line matching and the alignment the same as the plain table of lengths gives them.
tarnwell_test_suite(viewer-scale
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/viewer_scale_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/smart_alignment_reference_test.cpp
  DEPS tarnwell_viewer_model tarnwell_platform)

add_test(NAME viewer-scale.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_scale>)
set_tests_properties(viewer-scale.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-scale)

tarnwell_gui_test_suite(viewer-scale
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_scale_gui_test.cpp
  DEPS tarnwell_viewer)
