tarnwell_test_suite(theme-gui
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/../presentation/colour_settings_model_test.cpp
  DEPS tarnwell_presentation tarnwell_core)

tarnwell_gui_test_suite(theme-gui
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/windows/theme_window_colouring_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../presentation/windows/colour_settings_frame_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../mainwindow/main_frame_theme_gui_test.cpp
  DEPS tarnwell_presentation_windows tarnwell_mainwindow)
