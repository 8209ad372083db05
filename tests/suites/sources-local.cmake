tarnwell_test_suite(sources-local
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/on_demand_temp_folder_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/local_file_provider_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/source_provider_factory_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../engine/smart_alignment_test.cpp
  DEPS tarnwell_engine tarnwell_sources tarnwell_core tarnwell_records tarnwell_platform)
