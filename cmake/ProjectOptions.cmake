# One place for the flags every target of the project gets.

# The numeric model must be evaluated exactly as written: no contraction into fused
# multiply-adds, no fast-math reassociation.
add_compile_options(-ffp-contract=off -fno-fast-math)

if(BAUD430_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow
                      -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  set(BAUD430_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
endif()

if(EMSCRIPTEN)
  # The page is one file to download: the smallest code (-Oz, across libraries with -flto), and
  # WebAssembly's own exceptions, far smaller than emulating them in JavaScript (compile and
  # link both ask for them).
  add_compile_options(-Oz -flto -fwasm-exceptions)
  add_link_options(-Oz -flto -fwasm-exceptions)
endif()

if(BAUD430_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "BAUD430_FUZZ needs clang (CMAKE_CXX_COMPILER=clang++-14)")
  endif()
  # Coverage for every target; the fuzz programs add libFuzzer's main when they link.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# baud430_warnings(target): the project's warning set.
function(baud430_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wconversion -Wsign-conversion)
  if(BAUD430_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# baud430_precompile(target header...): heavy headers most of the target's sources include,
# parsed once for the target rather than once for each source (the test framework, the JSON
# library, Qt Widgets). The page's build, which compiles little, leaves them as they are, and so
# does a unity build, whose few sources each read them once anyway: there the precompiling cost
# more than it saved.
function(baud430_precompile target)
  if(NOT EMSCRIPTEN AND NOT CMAKE_UNITY_BUILD)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# baud430_unoptimised(target): test code that only calls the project's libraries, compiled without
# optimisation in every build type: optimising it is most of its compile time and none of what
# the tests check (the libraries it calls keep their own flags).
function(baud430_unoptimised target)
  target_compile_options(${target} PRIVATE -O0)
endfunction()
