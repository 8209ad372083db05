tarnwell_test_suite(viewer-render
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/pane_styles_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/code_text_test.cpp
  DEPS tarnwell_viewer_model tarnwell_platform)

# The rendering rules are tested without a display: the model's test program links no wx GUI
# library.
add_test(NAME viewer-render.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_viewer_render>)
set_tests_properties(viewer-render.ModelProgramLinksNoWxGui PROPERTIES LABELS viewer-render)

tarnwell_gui_test_suite(viewer-render
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_rendering_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/syntax_colours_test.cpp
  DEPS tarnwell_viewer)
