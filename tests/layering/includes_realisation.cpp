// Common code of the layer that reaches into the Qt realisation beside it. It must not compile:
// the common part sees the public face and its own headers only.
#include "app/recent_file_list.h"
#include "windows/window_class.h"

int RealisationProbe() {
    return sizeof(CRecentFileList) > 0 && sizeof(WindowData) > 0;
}
