add_executable(text_bench text_bench.cpp)
target_include_directories(text_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(text_bench gg_text gg_test_support benchmark::benchmark)
set_target_properties(text_bench PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                                            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
