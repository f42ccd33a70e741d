# Opening a project in the real main window needs Qt and the windows.
if(TARGET tavrik_ui)
  add_executable(bench_open_project ${CMAKE_CURRENT_SOURCE_DIR}/open_project.cpp)
  target_link_libraries(bench_open_project PRIVATE tavrik_ui tavrik_testing benchmark::benchmark)
  tavrik_warnings(bench_open_project)
  set_target_properties(bench_open_project PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endif()
