# Cross-build for 64-bit Windows with Debian's mingw-w64 (POSIX thread model,
# so that std::thread and std::mutex exist). The programs are linked
# statically: the C and C++ runtimes and the thread library are inside each
# .exe, so nothing has to be installed beside them.
#   cmake -S . -B build-windows --toolchain cmake/mingw-w64-x86_64.cmake
# Tests run under wine through ctest (CMAKE_CROSSCOMPILING_EMULATOR).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(lab_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${lab_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${lab_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${lab_mingw_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${lab_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The static zlib (libz.a), not the import library of zlib1.dll.
set(ZLIB_USE_STATIC_LIBS ON)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(LAB_WINE wine)
  if(LAB_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${LAB_WINE})
  endif()
endif()
