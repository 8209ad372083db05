# The windowed application in the live session: the window's part without a window, the
# consoles' and the broker's recovery against the real programs, and the real main window.
tarnwell_test_suite(collab-window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/wakeable_line_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/interactive_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_sandbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/live_session_recovery_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/window_requests_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/collab_link_test.cpp
  DEPS tarnwell_mainwindow_model)
add_dependencies(tests_collab_window tarnwell-cli Tarnwell-Broker)

add_test(NAME collab_window.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_collab_window>)
set_tests_properties(collab_window.ModelTestsLinkNoWxGui PROPERTIES LABELS collab-window)

tarnwell_gui_test_suite(collab-window
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_live_session_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/cli_test_support.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/interactive_process.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/collab_sandbox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../cli/tree_differences.cpp
  DEPS tarnwell_mainwindow)
add_dependencies(tests_collab_window_gui tarnwell-cli Tarnwell-Broker)

# The real program joins the session at start (the broker it starts lies beside it) and leaves
# it when it closes.
add_test(NAME collab_window.TheProgramJoinsTheLiveSessionAtStart
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../gui_support/run_under_xvfb.sh
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/program_joins_live_session.sh $<TARGET_FILE:tarnwell>)
set_tests_properties(collab_window.TheProgramJoinsTheLiveSessionAtStart PROPERTIES LABELS "collab-window;gui")
