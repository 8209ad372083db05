tarnwell_test_suite(cmd-copy-merge
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/result_copy_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/file_properties_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/merge_selected_result_test.cpp
  DEPS tarnwell_mainwindow_model)

# The copy and merge rules, the cancelled copy included, run without a display: the model's test
# program links no wx GUI library.
add_test(NAME cmd-copy-merge.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_cmd_copy_merge>)
set_tests_properties(cmd-copy-merge.ModelProgramLinksNoWxGui PROPERTIES LABELS cmd-copy-merge)

tarnwell_gui_test_suite(cmd-copy-merge
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_copy_merge_gui_test.cpp
  DEPS tarnwell_mainwindow)
