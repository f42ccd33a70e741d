# The upload benchmark's sender needs the publishing layer, not Google Benchmark.
add_executable(bench_upload_files ${CMAKE_CURRENT_SOURCE_DIR}/upload_files.cpp)
target_link_libraries(bench_upload_files PRIVATE tavrik_publish)
tavrik_warnings(bench_upload_files)
set_target_properties(bench_upload_files PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
