# Cross-builds the Windows program with MinGW-w64 (Debian's g++-mingw-w64-x86-64-posix): 64-bit,
# its POSIX-threads variant, which has the C++ threads and time of the standard library.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The tests' programs run under Wine, where it is installed (wine, else Debian's wine64 loader).
find_program(WAVEDEMO_WINE NAMES wine wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(WAVEDEMO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${WAVEDEMO_WINE})
endif()
