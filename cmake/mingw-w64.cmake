# Cross-builds the Windows program with MinGW-w64, its POSIX-threads variant (Debian's
# g++-mingw-w64-<processor>-posix), which has the C++ threads and time of the standard library.
# The toolchain files of the processors set `mingw_prefix` and the processor, then include this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# The tests' programs run under Wine where it runs programs of this processor.
find_program(WAVEDEMO_WINE NAMES ${wavedemo_wine_names} PATHS /usr/lib/wine ${wavedemo_wine_search}
             NO_CMAKE_FIND_ROOT_PATH)
if(WAVEDEMO_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${WAVEDEMO_WINE})
endif()
