tarnwell_test_suite(engine
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/sha256_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/hash_cache_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/file_sha256_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/content_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/source_key_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/alignment_rewrite_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/nway_comparison_engine_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/real_tree_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
