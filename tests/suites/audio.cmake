# The audio compare window: its view arithmetic and painting rules run without a display and
# link no GUI or media library; decoding (FFmpeg, against sox) and playback (GStreamer with a
# null sink) run without a display; the window runs under Xvfb.
tarnwell_test_suite(audio
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/audio_view_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/waveform_picture_test.cpp
  DEPS tarnwell_compare_model)

add_test(NAME audio.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_audio>)
set_tests_properties(audio.ModelProgramLinksNoWxGui PROPERTIES LABELS audio)

tarnwell_test_suite(audio PROGRAM tests_audio_media
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/audio_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/audio_decoder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/audio_player_test.cpp
  DEPS tarnwell_platform_media)

tarnwell_gui_test_suite(audio
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/audio_fixtures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/audio_compare_dialog_gui_test.cpp
  DEPS tarnwell_compare)
