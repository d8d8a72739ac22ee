// Program code as form/ and shell/ write it: the layer's public headers only.
#include "layer/form_view.h"
#include "layer/frame_wnd.h"

int LayerHeaderProbe() {
    return sizeof(CFormView) > 0 && sizeof(CFrameWnd) > 0;
}
