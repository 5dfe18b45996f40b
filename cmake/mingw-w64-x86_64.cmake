# Cross build of the desktop program for 64-bit Windows with Debian's MinGW-w64 (the posix thread
# model, which std::thread and std::mutex need). Use: cmake -DCMAKE_TOOLCHAIN_FILE=<this file>.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GASTROVIA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GASTROVIA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GASTROVIA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${GASTROVIA_MINGW_PREFIX}-windres)

# Libraries and headers come from the MinGW sysroot only; programs (the code generators) from
# the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${GASTROVIA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
