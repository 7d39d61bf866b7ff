# The 32-bit Windows program (CMake preset "windows-32"), for the old 32-bit Windows of some
# classrooms: the same code. Its tests run only where Wine's 32-bit loader is installed (wine32).
set(CMAKE_SYSTEM_PROCESSOR i686)
set(mingw_prefix i686-w64-mingw32)
# Wine's launcher on the path runs 32-bit programs only with that loader beside it.
set(wavedemo_wine_names wine)
set(wavedemo_wine_search NO_DEFAULT_PATH)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
