# baud430_fuzz_target(NAME LIBRARY...): the fuzz target fuzz_NAME.cpp of the current folder. In
# every build a replay program runs its saved corpus (corpus/NAME) as a test; with BAUD430_FUZZ
# (clang only) it is also a libFuzzer program, fuzz_NAME.
function(baud430_fuzz_target name)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_${name}.cpp)
  # The replay's main, compiled once for every replay program.
  if(NOT TARGET fuzz_replay_main)
    add_library(fuzz_replay_main OBJECT ${PROJECT_SOURCE_DIR}/fuzz/replay_main.cpp)
    target_include_directories(fuzz_replay_main PRIVATE ${PROJECT_SOURCE_DIR})
    baud430_warnings(fuzz_replay_main)
  endif()
  add_executable(replay_${name} ${source} $<TARGET_OBJECTS:fuzz_replay_main>)
  target_link_libraries(replay_${name} PRIVATE ${ARGN})
  baud430_warnings(replay_${name})
  add_test(NAME fuzz_replay.${name}
           COMMAND replay_${name} ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
  set_tests_properties(fuzz_replay.${name} PROPERTIES LABELS "fast"
                       ENVIRONMENT "${BAUD430_TEST_ENVIRONMENT}")

  if(BAUD430_FUZZ)
    add_executable(fuzz_${name} ${source})
    target_link_libraries(fuzz_${name} PRIVATE ${ARGN})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    baud430_warnings(fuzz_${name})
  endif()
endfunction()
