tarnwell_test_suite(image-align
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../similarity/image_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/test_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/exif_bytes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/image_rotation_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/alignment_search_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/exif_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../image_diff_viewer/model/exif_exiftool_test.cpp
  DEPS tarnwell_image_diff_viewer_model tarnwell_similarity tarnwell_core tarnwell_platform)
