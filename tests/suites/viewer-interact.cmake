tarnwell_test_suite(viewer-interact
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/viewer_options_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/viewer_navigation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/image_zoom_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/caret_status_test.cpp
  DEPS tarnwell_viewer_model tarnwell_core tarnwell_platform)

# The interaction rules are tested without a display: the model's test program links no wx GUI
# library.
add_test(NAME viewer-interact.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_interact>)
set_tests_properties(viewer-interact.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-interact)

tarnwell_gui_test_suite(viewer-interact
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_interaction_gui_test.cpp
  DEPS tarnwell_viewer)
