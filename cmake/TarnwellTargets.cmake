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

# tarnwell_test_suite(<label> SOURCES <files...> DEPS <targets...>)
# One test program per label; ctest runs each test case with that label.
function(tarnwell_test_suite label)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(exe tests_${label})
  string(REPLACE "-" "_" exe ${exe})
  add_executable(${exe} ${ARG_SOURCES})
  target_link_libraries(${exe} PRIVATE tarnwell_test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  gtest_discover_tests(${exe}
    PROPERTIES LABELS ${label}
    DISCOVERY_TIMEOUT 60)
endfunction()
