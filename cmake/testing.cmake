# dv_add_test(name SOURCES ... [LIBS ...] [DEPENDS ...] [ARGS ...] [TIMEOUT s])
# One test program, one CTest entry: a Wine process start is the cost, so group cases.
function(dv_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;DEPENDS;ARGS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(WIN32)
    target_link_libraries(${name} PRIVATE dv_test_support ${T_LIBS} gtest_main)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main)
  endif()
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  add_test(NAME ${name} COMMAND ${name} ${T_ARGS})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${T_TIMEOUT})
  # The proxy finds the game by its window's class and title and then checks the owner; two
  # game doubles running at once find each other's window (and serve the script link's one
  # pipe name), so their programs take turns.
  if("fakegame" IN_LIST T_DEPENDS OR "fakegame1876" IN_LIST T_DEPENDS)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK duskvale_window)
  endif()
endfunction()

# Windows form of a path in the build tree as Wine sees it (Z: is the Unix root).
function(dv_windows_path out path)
  string(REPLACE "/" "\\\\" p "${path}")
  set(${out} "Z:${p}" PARENT_SCOPE)
endfunction()

# dv_add_bench(name SOURCES ... [LIBS ...] [DEPENDS ...]): a benchmark program in
# build/bench/bin, run by scripts/bench; it prints its ratios.
function(dv_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;DEPENDS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE dv_test_support ${B_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  if(B_DEPENDS)
    add_dependencies(${name} ${B_DEPENDS})
  endif()
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench/bin)
endfunction()
