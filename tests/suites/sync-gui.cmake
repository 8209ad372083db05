tarnwell_test_suite(sync-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/sync_run_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/rename_file_test.cpp
  DEPS tarnwell_mainwindow_model)

tarnwell_gui_test_suite(sync-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_sync_gui_test.cpp
  DEPS tarnwell_mainwindow)

# The sync, rename and undo rules are tested without a display: the model tests link no wx GUI library.
add_test(NAME sync-gui.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_sync_gui>)
set_tests_properties(sync-gui.ModelTestsLinkNoWxGui PROPERTIES LABELS sync-gui)
