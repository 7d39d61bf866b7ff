#pragma once

#include <windows.h>

// Puts the window's client area as shown, controls included, on the clipboard in device pixels:
// as a bitmap, which every program takes, and as PNG, which keeps it exact where a program
// prefers that.
void copyClientArea(HWND window);
