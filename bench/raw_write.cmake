add_executable(bench_raw_write ${CMAKE_CURRENT_SOURCE_DIR}/raw_write.cpp)
tavrik_warnings(bench_raw_write)
set_target_properties(bench_raw_write PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
