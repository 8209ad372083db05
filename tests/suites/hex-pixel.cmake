tarnwell_test_suite(hex-pixel
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/hex_dump_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/model/pixel_diff_test.cpp
  DEPS tarnwell_compare_model tarnwell_core tarnwell_platform)

# The formatters run without a display: their test program links no wx GUI library.
add_test(NAME hex-pixel.ModelProgramLinksNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_hex_pixel>)
set_tests_properties(hex-pixel.ModelProgramLinksNoWxGui PROPERTIES LABELS hex-pixel)

tarnwell_gui_test_suite(hex-pixel
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../compare/hex_compare_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../compare/pixel_diff_frame_gui_test.cpp
  DEPS tarnwell_compare)
