tarnwell_test_suite(editor
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/text_editor_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/text_editor_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/text_edit_history_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/markdown_viewer_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/markdown_file_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/model/markdown_link_action_test.cpp
  DEPS tarnwell_tools_model tarnwell_core tarnwell_platform)

# The editor's and the viewer's rules run without a display: their test program links no wx GUI
# library.
add_test(NAME editor.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_editor>)
set_tests_properties(editor.ModelProgramLinksNoWxGui PROPERTIES LABELS editor)

tarnwell_gui_test_suite(editor
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../tools/text_editor_frame_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../tools/markdown_viewer_dialog_gui_test.cpp
  DEPS tarnwell_tools)
