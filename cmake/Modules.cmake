# One static library per source folder: every .cpp in the folder is part of it, so adding a file
# needs no edit here. Include paths are rooted at the repository ("engine/scene/Scene.h").
function(bw_module name dir)
  cmake_parse_arguments(M "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${M_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${M_DEPS})
  endif()
endfunction()

# One GoogleTest executable per test folder, each test case registered with CTest under a label.
# Without BW_TEST_EACH_CASE the executable is registered as two halves instead (GoogleTest's
# sharding): a slow build such as the sanitizer one then starts 70 processes instead of 800,
# each of which pays for loading the whole instrumented program.
function(bw_test_folder name dir label)
  cmake_parse_arguments(T "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${T_DEPS} bw_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_precompile_headers(${name} REUSE_FROM bw_testsupport)
  # GCC 12 sees std::string's inlined copies as out of bounds once the standard headers come
  # precompiled (false positives in GoogleTest's message building).
  target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow)
  set(env "BOXWRIGHT_DATA=${CMAKE_SOURCE_DIR}/data;ALSOFT_DRIVERS=null")
  if(BW_TEST_EACH_CASE)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${label} ENVIRONMENT "${env}")
  else()
    foreach(half 0 1)
      add_test(NAME ${name}.${half} COMMAND ${name})
      set_tests_properties(${name}.${half} PROPERTIES LABELS ${label}
                           ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=${half}")
    endforeach()
  endif()
endfunction()
