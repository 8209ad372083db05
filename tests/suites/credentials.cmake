tarnwell_test_suite(credentials
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../platform/desktop/user_secret_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/github_token_check_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/credentials/github_token_storage_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/model/credentials/github_token_command_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_fake.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
  DEPS tarnwell_dialogs_credentials)

# The Secret Service back end and the storage over it, in a D-Bus session with an unlocked
# gnome-keyring of its own (skipped inside when the daemon cannot run here).
add_test(NAME credentials.SecretServiceUnderKeyring
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/../support/with_unlocked_keyring.sh $<TARGET_FILE:tests_credentials>
    --gtest_filter=SecretServiceStoreTest.*:GitHubTokenStorageTest.*:GitHubTokenCommandTest.*)
set_tests_properties(credentials.SecretServiceUnderKeyring PROPERTIES LABELS credentials)

tarnwell_gui_test_suite(credentials
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/../dialogs/github_auth_dialog_gui_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/github_fake.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../sources/git_test_repository.cpp
  DEPS tarnwell_dialogs)
