#pragma once

#include <string>

// The face the program carries for its captions, in its resources: loaded for this process alone,
// it shows every caption on a machine without a Chinese font. Returns its family name, which the
// font's own name table gives; empty where it could not be loaded.
std::wstring loadCaptionFont();
