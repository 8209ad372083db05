tarnwell_test_suite(gui-harness
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../gui_harness/text_mapping_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../gui_harness/settings_store_lock_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../gui_harness/launcher_test.cpp
  DEPS tarnwell_platform)

tarnwell_gui_test_suite(gui-harness
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../gui_harness/text_edge_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../gui_harness/pane_layer_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../gui_harness/scripted_dialogs_gui_test.cpp
  DEPS tarnwell_platform_gui)

# The model tests need no display and link no GUI library.
add_test(NAME gui_harness.ModelTestsLinkNoWxGui
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../similarity/check_no_wx_gui.sh $<TARGET_FILE:tests_gui_harness>)
set_tests_properties(gui_harness.ModelTestsLinkNoWxGui PROPERTIES LABELS gui-harness)

# No window code converts text through the locale; the second test shows the check sees it.
set(locale_check ${CMAKE_CURRENT_LIST_DIR}/../gui_support/check_no_locale_conversions.sh)
set(windowed_folders "")
foreach(folder platform/gui presentation viewer compare image_diff_viewer dialogs tools mainwindow app)
  if(EXISTS ${PROJECT_SOURCE_DIR}/src/${folder})
    list(APPEND windowed_folders ${PROJECT_SOURCE_DIR}/src/${folder})
  endif()
endforeach()
add_test(NAME gui_harness.NoLocaleConversionsInWindowCode COMMAND ${locale_check} ${windowed_folders})
set_tests_properties(gui_harness.NoLocaleConversionsInWindowCode PROPERTIES LABELS gui-harness)
add_test(NAME gui_harness.LocaleConversionCheckSeesOne
  COMMAND ${locale_check} ${CMAKE_CURRENT_LIST_DIR}/../gui_harness/locale_conversion_sample)
set_tests_properties(gui_harness.LocaleConversionCheckSeesOne PROPERTIES LABELS gui-harness
  PASS_REGULAR_EXPRESSION "locale-dependent conversions:.*wxConvLocal")

# The launcher of the window tests removes LANG; this one starts the program on a display of
# its own directly, with a UTF-8 locale in its environment: the process must still run in "C".
set(locale_home ${CMAKE_CURRENT_BINARY_DIR}/gui_harness_locale_home)
add_test(NAME gui_harness.StaysInTheCLocaleWithLangSet
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../gui_support/with_xvfb.sh $<TARGET_FILE:tests_gui_harness_gui>
    --gtest_filter=TextEdgeTest.TheProcessStaysInTheCLocale)
set_tests_properties(gui_harness.StaysInTheCLocaleWithLangSet PROPERTIES LABELS "gui-harness;gui"
  ENVIRONMENT "LANG=C.UTF-8;LC_ALL=;NO_AT_BRIDGE=1;GDK_BACKEND=x11;GSETTINGS_BACKEND=memory;HOME=${locale_home};XDG_CONFIG_HOME=${locale_home}/config;XDG_DATA_HOME=${locale_home}/data;XDG_CACHE_HOME=${locale_home}/cache"
  ENVIRONMENT_MODIFICATION "DISPLAY=unset:")
