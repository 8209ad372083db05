# The media reader over FFmpeg, the media records and their formatters run without a display
# (the media is made by ffmpeg and sox, ffprobe is the oracle); the media compare dialog runs
# under Xvfb.
tarnwell_test_suite(media
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/media_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/media_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/media_record_test.cpp
  DEPS tarnwell_compare tarnwell_core)

tarnwell_gui_test_suite(media
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/media_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/media_compare_dialog_gui_test.cpp
  DEPS tarnwell_compare)
