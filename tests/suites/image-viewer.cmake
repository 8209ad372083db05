tarnwell_test_suite(image-viewer
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/image_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/test_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/image_orientation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/image_pair_loading_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/pixel_similarity_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/view_zoom_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/difference_map_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/view_renderers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/composite_file_test.cpp
  DEPS tarnwell_image_diff_viewer_model tarnwell_similarity tarnwell_core tarnwell_platform)

tarnwell_gui_test_suite(image-viewer
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/test_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/image_diff_viewer_gui_test.cpp
  DEPS tarnwell_image_diff_viewer)
