tarnwell_test_suite(viewer-save
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/pane_save_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/line_ending_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/gutter_geometry_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/colour_key_test.cpp
  DEPS tarnwell_viewer_model tarnwell_platform)

# The save rules are tested without a display: the model's test program links no wx GUI
# library.
add_test(NAME viewer-save.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_save>)
set_tests_properties(viewer-save.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-save)

tarnwell_gui_test_suite(viewer-save
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_save_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_line_endings_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_gutter_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_colour_key_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_pane_commit_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_fake.cpp
  DEPS tarnwell_viewer tarnwell_sources)
