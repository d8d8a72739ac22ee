/*
 * Holds one preview's position, its choice of one or two sheets and its zoom step. Navigation asks
 * the view's OnPrepareDC whether a page exists, just as printing does. The owned print information
 * carries the current page, and sheet sizes scale the paper into the preview's room.
 */
#include "printing/preview_state.h"

#include <algorithm>

#include "layer/app.h"
#include "layer/dc.h"
#include "layer/print_info.h"
#include "layer/view.h"

AfxPreviewState::AfxPreviewState(CView* view, std::unique_ptr<CPrintInfo> info)
    : m_view(view), m_info(std::move(info)) {
    m_pageCount = m_info->m_nNumPreviewPages >= 2 ? 2 : 1;
    m_info->m_nCurPage = m_info->GetMinPage();
}

AfxPreviewState::~AfxPreviewState() = default;

bool AfxPreviewState::PageExists(UINT page, CDC& dc) {
    if (page < m_info->GetMinPage() || page > m_info->GetMaxPage()) {
        return false;
    }
    const UINT current = m_info->m_nCurPage;
    // OnPrepareDC reads m_nCurPage and may clear m_bContinuePrinting, so the probed page and TRUE
    // go in first and the current page is put back afterwards.
    m_info->m_nCurPage = page;
    m_info->m_bContinuePrinting = TRUE;
    m_view->OnPrepareDC(&dc, m_info.get());
    const bool exists = m_info->m_bContinuePrinting != FALSE;
    m_info->m_nCurPage = current;
    return exists;
}

bool AfxPreviewState::CanMoveNext(CDC& dc) {
    return PageExists(m_info->m_nCurPage + 1, dc);
}

bool AfxPreviewState::CanMoveBack() const {
    return m_info->m_nCurPage > m_info->GetMinPage();
}

void AfxPreviewState::Move(int step, CDC& dc) {
    const UINT target = m_info->m_nCurPage + static_cast<UINT>(step);
    if (PageExists(target, dc)) {
        m_info->m_nCurPage = target;
    }
}

void AfxPreviewState::TogglePages() {
    m_pageCount = m_pageCount == 1 ? 2 : 1;
    if (CWinApp* app = AfxGetApp()) {
        app->m_nNumPreviewPages = static_cast<UINT>(m_pageCount);
    }
    m_info->m_nNumPreviewPages = static_cast<UINT>(m_pageCount);
}

void AfxPreviewState::ZoomBy(int step) {
    m_zoom = std::clamp(m_zoom + step, 0, kMaxZoom);
}

AfxPreviewState::Size AfxPreviewState::SheetSize(Size room, Size sheet) const {
    // Example: a room of 800 by 600, an 8.5 by 11 sheet and two pages give byHeight (600-24)/11,
    // about 52.4, and byWidth (800-36)/17, about 44.9, so the width rules; zoom 1 doubles it.
    const double byHeight = (room.height - 2 * kMargin) / sheet.height;
    const double byWidth = (room.width - (m_pageCount + 1) * kMargin) / (m_pageCount * sheet.width);
    const double scale = std::max(0.05, std::min(byHeight, byWidth)) * (1 << m_zoom);
    return Size{sheet.width * scale, sheet.height * scale};
}

AfxPreviewState::Size AfxPreviewState::ContentSize(Size room, Size sheet) const {
    const Size shown = SheetSize(room, sheet);
    return Size{m_pageCount * shown.width + (m_pageCount + 1) * kMargin,
                shown.height + 2 * kMargin};
}
