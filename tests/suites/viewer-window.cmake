tarnwell_test_suite(viewer-window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/viewer_file_kind_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/viewer_captions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/pane_loading_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/hex_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/location_strip_test.cpp
  DEPS tarnwell_viewer_model tarnwell_platform)

# The window's rules are tested without a display: the model's test program links no wx GUI
# library.
add_test(NAME viewer-window.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_window>)
set_tests_properties(viewer-window.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-window)

tarnwell_gui_test_suite(viewer-window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/nway_diff_viewer_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/location_pane_gui_test.cpp
  DEPS tarnwell_viewer)
