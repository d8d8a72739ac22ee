// Pictures from the program's resources as the system's objects: the icons (ICO file bytes) and
// the toolbar's bitmap (BMP file bytes) with its greys in the system's button colours.
#pragma once

#include "system/win32_api.h"

// The image of icon nIDResource nearest the size (in pixels); null when there is none. Kept for
// the program's life.
HICON AfxLoadIcon(UINT nIDResource, int size);
// Bitmap nIDResource with black, dark grey (128), light grey (192) and white mapped to the
// system's button text, shadow, face and highlight colours; null when it is missing or not an
// uncompressed palette bitmap. The caller owns it.
HBITMAP AfxLoadSysColorBitmap(UINT nIDResource);
