# A module is one folder of a layer built as one static library from every
# source below it, so adding a file needs no CMake change.
function(morvane_module name folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# Test code builds for compile speed: its own code needs no -O2 and only line
# tables for backtraces (-g1), which takes a heavy test file from about 38 s
# and 1 GB to about 22 s and 0.7 GB; the libraries under test keep the build
# type's flags.
function(morvane_test_compile_options target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-Og> -g1)
endfunction()

# Test programs of one layer: each folder below tests/<layer> becomes
# <layer>_<folder>_tests from its *Test.cpp files, and the *ThreadedTest.cpp
# files become <layer>_<folder>_threaded_tests, which also carry the
# "threaded" label so that the thread-sanitizer run can pick them.
# The other .cpp files directly in tests/<layer> (the layer's shared test
# doubles and fixtures) are compiled once, into <layer>_test_support, which
# every test program of the layer links.
function(morvane_layer_tests layer)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB layer_support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
  list(FILTER layer_support EXCLUDE REGEX "Test\\.cpp$")
  set(layer_support_target)
  if(layer_support)
    set(layer_support_target ${layer}_test_support)
    add_library(${layer_support_target} STATIC ${layer_support})
    target_link_libraries(${layer_support_target} PUBLIC test_support ${ARG_DEPENDS})
    morvane_test_compile_options(${layer_support_target})
  endif()
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*Test.cpp)
  set(groups)
  foreach(f IN LISTS all)
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR}/${layer} ${f})
    string(REGEX MATCH "^[^/]+/" sub "${rel}")
    string(REPLACE "/" "" sub "${sub}")
    if(sub STREQUAL "")
      set(sub "main")
    endif()
    if(f MATCHES "ThreadedTest\\.cpp$")
      set(group "${layer}_${sub}_threaded_tests")
    else()
      set(group "${layer}_${sub}_tests")
    endif()
    list(APPEND groups ${group})
    list(APPEND files_${group} ${f})
  endforeach()
  list(REMOVE_DUPLICATES groups)
  foreach(group IN LISTS groups)
    # A test folder named after a module links just that module (and what it
    # needs), so one module's half-done neighbour cannot break its tests.
    string(REGEX REPLACE "^${layer}_(.*)_(threaded_)?tests$" "\\1" sub "${group}")
    if(TARGET ${layer}_${sub})
      set(deps ${layer}_${sub})
    else()
      set(deps ${ARG_DEPENDS})
    endif()
    add_executable(${group} ${files_${group}})
    target_link_libraries(${group} PRIVATE test_support ${layer_support_target} ${deps})
    morvane_test_compile_options(${group})
    gtest_discover_tests(${group} PROPERTIES LABELS "${layer}" DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    if(group MATCHES "_threaded_tests$")
      # gtest_discover_tests flattens a list of labels, so the second label is
      # set by a script that CTest reads after the discovered tests.
      set(script ${CMAKE_CURRENT_BINARY_DIR}/${group}_labels.cmake)
      file(WRITE ${script}
           "if(DEFINED ${group}_TESTS)\n  set_tests_properties(\${${group}_TESTS} PROPERTIES LABELS \"${layer};threaded\")\nendif()\n")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    endif()
  endforeach()
endfunction()
