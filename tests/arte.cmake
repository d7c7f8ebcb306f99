# The shipped assets: runs headless, from the source tree so relative paths resolve.
add_executable(test_arte ${CMAKE_CURRENT_LIST_DIR}/test_arte.cpp)
target_link_libraries(test_arte PRIVATE snackit_jogo PkgConfig::ALLEGRO GTest::gtest_main)
snackit_teste(arte unidade COMMAND test_arte WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
