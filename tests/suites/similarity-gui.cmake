tarnwell_test_suite(similarity-gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/similarity_search_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/similarity_search_worker_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/similarity_target_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/image_fixtures.cpp
  DEPS tarnwell_similarity_search tarnwell_mainwindow_model tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(similarity-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../compare/similarity_search_dialog_gui_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_similarity_gui_test.cpp
  DEPS tarnwell_mainwindow)
