/*
 * Implements scroll views on the "AfxScrollView" class: PreCreateWindow picks that class unless
 * the caller named one, SetScrollSizes stores the total size and resizes the inner surface, and
 * the scroll position maps to the area's scroll bar values. ResizeParentToFit resizes the frame by
 * the difference between the view's size and the total size, then has the frame lay out again.
 */
#include "layer/scroll_view.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "docview/scroll_area.h"
#include "layer/frame_wnd.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
END_MESSAGE_MAP()

BOOL CScrollView::PreCreateWindow(CREATESTRUCT& cs) {
    // A class named by the caller is kept; registration only happens when the default is used.
    if (cs.lpszClass == nullptr) {
        AfxRegisterScrollViewClass();
        cs.lpszClass = "AfxScrollView";
    }
    return CView::PreCreateWindow(cs);
}

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal) {
    m_nMapMode = nMapMode;
    m_totalSize = CSize(sizeTotal.cx, sizeTotal.cy);
    // When the window is not a QScrollArea, only the stored map mode and size change.
    if (auto* area = qobject_cast<QScrollArea*>(m_hWnd)) {
        area->widget()->resize(sizeTotal.cx, sizeTotal.cy);
    }
}

POINT CScrollView::GetScrollPosition() const {
    auto* area = qobject_cast<QScrollArea*>(m_hWnd);
    if (area == nullptr) {
        return POINT{};
    }
    return POINT{area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
}

void CScrollView::ScrollToPosition(POINT pt) {
    if (auto* area = qobject_cast<QScrollArea*>(m_hWnd)) {
        area->horizontalScrollBar()->setValue(pt.x);
        area->verticalScrollBar()->setValue(pt.y);
    }
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
    CFrameWnd* frame = GetParentFrame();
    if (frame == nullptr || frame->m_hWnd == nullptr || m_hWnd == nullptr) {
        return;
    }
    // The view's whole client area, scroll bars included.
    const QSize have = m_hWnd->size();
    // A positive difference shrinks the frame and a negative one grows it; a view of 500x300 with
    // a total of 400x400 gives dx 100 and dy -100.
    int dx = have.width() - m_totalSize.cx;
    int dy = have.height() - m_totalSize.cy;
    if (bShrinkOnly) {
        const int bar = m_hWnd->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_hWnd);
        // Content taller than the view keeps a vertical bar, which takes its width from the room
        // to give back; with a bar of 16 the example becomes dx 84 and dy 0, so the frame never
        // grows.
        const bool keepsVerticalBar = dy < 0;
        const bool keepsHorizontalBar = dx < 0;
        dx = std::max(0, dx - (keepsVerticalBar ? bar : 0));
        dy = std::max(0, dy - (keepsHorizontalBar ? bar : 0));
    }
    if (dx == 0 && dy == 0) {
        return;
    }
    QWidget* window = frame->m_hWnd;
    window->resize(window->width() - dx, window->height() - dy);
    frame->RecalcLayout();
}
