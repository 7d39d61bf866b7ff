#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Windows speaks UTF-16; the core speaks UTF-8.
std::wstring wideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);
// A window's text, as UTF-8.
std::string windowText(HWND window);
