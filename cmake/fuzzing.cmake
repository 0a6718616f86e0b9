# Fuzz targets of the host build. A target is a libFuzzer entry (LLVMFuzzerTestOneInput) over
# one reader of outside bytes, and one corpus folder: named seeds, plus the inputs the fuzzer
# found new coverage with (named by their SHA-1), kept minimised by scripts/fuzz --merge.
#
# dv_add_fuzz_target(name SOURCES ... [LIBS ...] [INCLUDES ...] CORPUS dir)
#   Always: <name>_replay, the entry under a plain main, and the CTest entry <name>_corpus
#   that runs it over every file of the corpus, so scripts/test replays what was found.
#   With DV_FUZZ (clang): <name>, the libFuzzer program; the sources are compiled into it
#   so the fuzzer sees their coverage.
# dv_list_fuzz_target(name CORPUS dir): a libFuzzer program built elsewhere, listed for
#   scripts/fuzz with its corpus.
#
# scripts/fuzz reads the list from <build>/fuzz_targets.txt: "name<TAB>program<TAB>corpus".
function(dv_list_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "" ${ARGN})
  if(DV_FUZZ)
    set_property(GLOBAL APPEND PROPERTY DV_FUZZ_TARGETS "${name}\t$<TARGET_FILE:${name}>\t${F_CORPUS}")
  endif()
endfunction()

function(dv_add_fuzz_target name)
  cmake_parse_arguments(F "" "CORPUS" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_executable(${name}_replay ${F_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
  target_include_directories(${name}_replay PRIVATE ${F_INCLUDES})
  target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
  add_test(NAME ${name}_corpus COMMAND ${name}_replay ${F_CORPUS})
  # An undefined-behaviour report fails the replay as an address fault does.
  set_tests_properties(${name}_corpus PROPERTIES TIMEOUT 120
    ENVIRONMENT "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  if(DV_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_include_directories(${name} PRIVATE ${F_INCLUDES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    dv_list_fuzz_target(${name} CORPUS ${F_CORPUS})
  endif()
endfunction()

# After every folder has added its targets.
function(dv_write_fuzz_target_list)
  if(DV_FUZZ)
    get_property(targets GLOBAL PROPERTY DV_FUZZ_TARGETS)
    list(JOIN targets "\n" content)
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz_targets.txt CONTENT "${content}\n")
  endif()
endfunction()
