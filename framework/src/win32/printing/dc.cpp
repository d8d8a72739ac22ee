/*
 * Asks the device context for one of its capabilities, or 0 without one.
 */
#include "system/win32_api.h"

int CDC::GetDeviceCaps(int nIndex) const {
    return m_hDC != nullptr ? ::GetDeviceCaps(m_hDC, nIndex) : 0;
}
