# Shared target settings: warnings, and the layer rule that keeps the
# Qt-free libraries free of Qt and makes dependencies point only downwards.

# Every test program links most of the program, so uncompressed debug
# information makes one build several gigabytes; compressed it is about a
# quarter of that. Debuggers and the sanitizers' symbolizers read it as is.
function(tavrik_compress_debug_info)
  if(NOT TAVRIK_COMPRESS_DEBUG)
    return()
  endif()
  include(CheckCXXCompilerFlag)
  include(CheckLinkerFlag)
  check_cxx_compiler_flag(-gz=zlib TAVRIK_COMPILER_HAS_GZ)
  check_linker_flag(CXX -gz=zlib TAVRIK_LINKER_HAS_GZ)
  if(TAVRIK_COMPILER_HAS_GZ AND TAVRIK_LINKER_HAS_GZ)
    add_compile_options(-gz=zlib)
    add_link_options(-gz=zlib)
  endif()
endfunction()

function(tavrik_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Wcast-qual -Wformat=2)
  if(TAVRIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# tavrik_library(<name> [DEPS <libs...>] [QT])
# One library per folder of src/: every .cpp file of the folder belongs to it.
function(tavrik_library name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT sources)
    # A layer whose first sources have not been written yet.
    add_library(tavrik_${name} INTERFACE)
    target_include_directories(tavrik_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(tavrik_${name} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(tavrik_${name} STATIC ${sources} ${headers})
  target_include_directories(tavrik_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(tavrik_${name} PUBLIC ${ARG_DEPS})
  set_target_properties(tavrik_${name} PROPERTIES TAVRIK_USES_QT "${ARG_QT}")
  if(ARG_QT)
    set_target_properties(tavrik_${name} PROPERTIES AUTOMOC ON)
  endif()
  tavrik_warnings(tavrik_${name})
endfunction()

# Fails the configure step when a Qt-free library reaches Qt through its
# link dependencies.
function(tavrik_check_qt_free)
  foreach(target ${ARGN})
    get_target_property(libs ${target} LINK_LIBRARIES)
    if(libs)
      foreach(lib ${libs})
        if(lib MATCHES "^Qt[0-9]*::")
          message(FATAL_ERROR "${target} must not link Qt (links ${lib})")
        endif()
        if(TARGET ${lib})
          get_target_property(uses_qt ${lib} TAVRIK_USES_QT)
          if(uses_qt)
            message(FATAL_ERROR "${target} must not link the Qt library ${lib}")
          endif()
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()
