# The editor's preview renders in a Qt window.
if(TARGET tavrik_editor)
  add_executable(bench_editor_preview ${CMAKE_CURRENT_SOURCE_DIR}/editor_preview.cpp)
  target_link_libraries(bench_editor_preview PRIVATE tavrik_editor tavrik_testing benchmark::benchmark)
  tavrik_warnings(bench_editor_preview)
  set_target_properties(bench_editor_preview PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endif()
