// Whether a bar floats: on Qt a bar that floats is a window of its own.
#include <QWidget>

#include "layer/control_bar.h"

BOOL CControlBar::IsFloating() const {
    return m_hWnd != nullptr && m_hWnd->isWindow();
}
