// Program code that reaches past the layer to Qt. It must not compile.
#include <QWidget>

#include "layer/form_view.h"

int QtProbe() {
    return sizeof(QWidget) > 0 && sizeof(CFormView) > 0;
}
