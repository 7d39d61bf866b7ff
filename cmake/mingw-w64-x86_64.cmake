# The 64-bit Windows program (CMake preset "windows"), run by Wine's launcher or its 64-bit loader.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(mingw_prefix x86_64-w64-mingw32)
set(wavedemo_wine_names wine wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
