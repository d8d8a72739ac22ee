// Device contexts: what a view draws on, on screen, on paper or in print preview. The
// framework hands one to OnDraw and to the printing hooks; the view asks it about the
// device.
//
//   void CMyView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
//       const int dotsPerInch = pDC->GetDeviceCaps(LOGPIXELSY);
//       ...
//   }
#pragma once

#include "layer/afx_types.h"

#if defined(_WIN32)
// The system's device context, declared as the system declares it.
struct HDC__;
using HDC = HDC__*;
#else
class QPainter;
class QPaintDevice;
#endif

constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

class CDC {
public:
    CDC() = default;
#if defined(_WIN32)
    CDC(HDC hDC, BOOL bPrinting) : m_hDC(hDC), m_bPrinting(bPrinting) {}
#else
    CDC(QPainter* painter, QPaintDevice* device, BOOL bPrinting)
        : m_hDC(painter), m_pDevice(device), m_bPrinting(bPrinting) {}
#endif
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    BOOL IsPrinting() const {
        return m_bPrinting;
    }
    // Sizes of the device: HORZRES, VERTRES (pixels), LOGPIXELSX, LOGPIXELSY.
    int GetDeviceCaps(int nIndex) const;

#if defined(_WIN32)
    HDC m_hDC = nullptr;  // the printer's, or an information context when nothing is drawn
#else
    QPainter* m_hDC = nullptr;  // null while nothing can be drawn
    QPaintDevice* m_pDevice = nullptr;
#endif
    BOOL m_bPrinting = FALSE;
};
