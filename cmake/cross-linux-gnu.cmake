# Cross-building for Linux with one of Debian's cross toolchains and the libraries of Debian's
# multiarch; programs and tests run under qemu-user. The target's GNU triplet comes from the
# environment, since CMake reads a toolchain file again, without the cache, for each check it
# compiles: BAUD430_CROSS_TRIPLET=aarch64-linux-gnu or arm-linux-gnueabihf
# (scripts/cross-check sets it).
set(triplet "$ENV{BAUD430_CROSS_TRIPLET}")
if(triplet STREQUAL "aarch64-linux-gnu")
  set(CMAKE_SYSTEM_PROCESSOR aarch64)
  set(qemu qemu-aarch64)
elseif(triplet STREQUAL "arm-linux-gnueabihf")
  set(CMAKE_SYSTEM_PROCESSOR armv7l)
  set(qemu qemu-arm)
else()
  message(FATAL_ERROR "Set BAUD430_CROSS_TRIPLET to aarch64-linux-gnu or arm-linux-gnueabihf")
endif()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${triplet}-gcc)
set(CMAKE_CXX_COMPILER ${triplet}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${triplet})
set(CMAKE_CROSSCOMPILING_EMULATOR ${qemu} -L /usr/${triplet})

# Headers and libraries from the build machine's multiarch folders; programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
