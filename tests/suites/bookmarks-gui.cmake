tarnwell_test_suite(bookmarks-gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/add_source_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/model/bookmark_dialog_texts_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/bookmark_commands_test.cpp
  DEPS tarnwell_mainwindow_model tarnwell_viewer_model)

# The rules run without a display: the model tests link no wx GUI library.
add_test(NAME bookmarks_gui.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_bookmarks_gui>)
set_tests_properties(bookmarks_gui.ModelTestsLinkNoWxGui PROPERTIES LABELS bookmarks-gui)

tarnwell_gui_test_suite(bookmarks-gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/add_source_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/bookmark_dialogs_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_bookmarks_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
  DEPS tarnwell_mainwindow)
