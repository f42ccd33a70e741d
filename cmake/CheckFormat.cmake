# Run as a test: every C++ source and header under src/, tests/, bench/,
# tools/ and fuzz/ is formatted as .clang-format says. Prints the files that are not.
#   cmake -DROOT=<source dir> -DCLANG_FORMAT=<program> -P CheckFormat.cmake
# To format them: scripts/lint --fix

file(GLOB_RECURSE files
  "${ROOT}/src/*.h" "${ROOT}/src/*.cpp"
  "${ROOT}/tests/*.h" "${ROOT}/tests/*.cpp"
  "${ROOT}/fuzz/*.h" "${ROOT}/fuzz/*.cpp"
  "${ROOT}/bench/*.h" "${ROOT}/bench/*.cpp"
  "${ROOT}/tools/*.h" "${ROOT}/tools/*.cpp")
list(SORT files)

execute_process(
  COMMAND "${CLANG_FORMAT}" --dry-run -Werror --style=file ${files}
  WORKING_DIRECTORY "${ROOT}"
  RESULT_VARIABLE status
  ERROR_VARIABLE complaints)

if(NOT status EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" lines "${complaints}")
  set(names "")
  foreach(line ${lines})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted" "" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(JOIN names "\n  " shown)
  message(FATAL_ERROR "Not formatted (run scripts/lint --fix):\n  ${shown}")
endif()
