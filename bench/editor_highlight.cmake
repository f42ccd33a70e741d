# The answer box's colouring needs Qt's text document and the editor library.
if(TARGET tavrik_editor)
  add_executable(bench_editor_highlight ${CMAKE_CURRENT_SOURCE_DIR}/editor_highlight.cpp)
  target_link_libraries(bench_editor_highlight PRIVATE tavrik_editor benchmark::benchmark)
  tavrik_warnings(bench_editor_highlight)
  set_target_properties(bench_editor_highlight PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endif()
