# Toolchain for 64-bit Windows: Debian's mingw-w64 cross compiler (g++-mingw-w64-x86-64).
#   cmake -S . -B build-windows -G Ninja --toolchain cmake/x86_64-w64-mingw32.cmake   (`make windows`)
#
# The compiler is the posix-threads variant. The other one (win32 threads, Debian's default)
# has no std::thread, std::mutex or std::condition_variable in GCC 12, and code the two
# builds share may use them; the posix variant's price is libwinpthread, linked in statically
# below like the rest of the runtime.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUARVEL_MINGW_TRIPLE x86_64-w64-mingw32)

find_program(QUARVEL_MINGW_CXX NAMES ${QUARVEL_MINGW_TRIPLE}-g++-posix REQUIRED)
find_program(QUARVEL_MINGW_CC NAMES ${QUARVEL_MINGW_TRIPLE}-gcc-posix REQUIRED)
set(CMAKE_CXX_COMPILER ${QUARVEL_MINGW_CXX})
set(CMAKE_C_COMPILER ${QUARVEL_MINGW_CC})
set(CMAKE_RC_COMPILER ${QUARVEL_MINGW_TRIPLE}-windres)

# Libraries and headers come from the target's tree only; programs run here are the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${QUARVEL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Windows has no C++ runtime of its own: libgcc, libstdc++ and libwinpthread go inside each
# program, which then imports system DLLs only (KERNEL32, msvcrt and the like).
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
