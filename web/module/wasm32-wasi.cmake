# Toolchain for the calculator module: Debian's clang 14 targeting WebAssembly with the WASI C
# library and libc++ (packages clang-14, lld-14, wasi-libc, libc++-14-dev-wasm32,
# libc++abi-14-dev-wasm32 and libclang-rt-14-dev-wasm32 for the compiler's builtins).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

find_program(QUARVEL_WASM_CXX NAMES clang++-14 REQUIRED)
set(CMAKE_CXX_COMPILER ${QUARVEL_WASM_CXX})
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# wasi-libc installs its headers under /usr/include/wasm32-wasi and its libraries under
# /usr/lib/wasm32-wasi, which is where clang looks with /usr as the system root.
set(CMAKE_SYSROOT /usr)
# A WebAssembly program cannot run here, so compiler checks build a library only.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
