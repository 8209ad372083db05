# The N-way viewer on real files: saving edited panes, gap copies, the merge pane against
# git merge-file, sources without their file, the labels, scrolling and binary files.
tarnwell_gui_test_suite(viewer-mends
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../viewer/viewer_mends_gui_test.cpp
  DEPS tarnwell_viewer)
