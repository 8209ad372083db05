tarnwell_test_suite(github
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../core/web_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_fake.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_url_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_tree_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_client_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_file_provider_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
