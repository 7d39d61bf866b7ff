#pragma once

// The resources that wavedemo.rc puts into the program and the program reads.
#define WAVEDEMO_ICON 1
#define WAVEDEMO_CAPTIONS_FONT 2
