# tarnwell_library(<name> [DEPS <targets...>])
# One static library per source folder; every .cpp in the folder belongs to it.
function(tarnwell_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)  # a layer that has no code yet
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# tarnwell_test_suite(<label> [PROGRAM <name>] SOURCES <files...> DEPS <targets...>)
# One test program per label, tests_<label>; ctest runs each test case with that label. PROGRAM
# names a second program of a label whose suite file another issue owns.
function(tarnwell_test_suite label)
  cmake_parse_arguments(ARG "" "PROGRAM" "SOURCES;DEPS" ${ARGN})
  set(exe tests_${label})
  if(ARG_PROGRAM)
    set(exe ${ARG_PROGRAM})
  endif()
  string(REPLACE "-" "_" exe ${exe})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE tarnwell_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${exe}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()

# tarnwell_gui_test_suite(<label> SOURCES <files...> DEPS <targets...>)
# The window tests of a label: program tests_<label>_gui, run in the main loop of a test
# application (tests/gui_support/gui_test_main.cpp). ctest starts every test case through
# tests/gui_support/run_under_xvfb.sh (a virtual display and private per-user folders of its
# own); the tests carry the labels <label> and gui.
function(tarnwell_gui_test_suite label)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(exe tests_${label}_gui)
  string(REPLACE "-" "_" exe ${exe})
  add_executable(${exe} ${PROJECT_SOURCE_DIR}/tests/gui_support/gui_test_main.cpp ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE tarnwell_gui_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  set_target_properties(${exe} PROPERTIES
    CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/gui_support/run_under_xvfb.sh)
  gtest_discover_tests(${exe}
    TEST_LIST ${exe}_TESTS
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
  # gtest_discover_tests takes one label only; this script, read after the discovered tests,
  # gives them both.
  set(labels_script ${CMAKE_CURRENT_BINARY_DIR}/${exe}_labels.cmake)
  file(WRITE ${labels_script}
    "if(DEFINED ${exe}_TESTS)\n  set_tests_properties(\${${exe}_TESTS} PROPERTIES LABELS \"${label};gui\")\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${labels_script})
endfunction()
