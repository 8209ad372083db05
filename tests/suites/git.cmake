tarnwell_test_suite(git
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_repository_cache_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_file_provider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_working_tree_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
