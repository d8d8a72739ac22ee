// What a print preview shows, the same on every realisation: the page it starts at, one or two
// pages side by side, the zoom step; which pages exist, as the view's device preparation says;
// and how large the sheets are drawn in the room the preview has.
#pragma once

#include <memory>

#include "layer/afx_types.h"

class CDC;
class CView;
class CPrintInfo;

class AfxPreviewState {
public:
    static constexpr int kMaxZoom = 2;
    // Room between the sheets and around them, in the preview's pixels.
    static constexpr double kMargin = 12;

    // Starts at the first page, with as many pages side by side as the print information says
    // (0 or 1: one; 2 or more: two).
    AfxPreviewState(CView* view, std::unique_ptr<CPrintInfo> info);
    ~AfxPreviewState();
    AfxPreviewState(const AfxPreviewState&) = delete;
    AfxPreviewState& operator=(const AfxPreviewState&) = delete;

    CPrintInfo& Info() { return *m_info; }
    int PageCount() const { return m_pageCount; }
    int Zoom() const { return m_zoom; }

    // dc is the printer's, for the view's device preparation.
    bool CanMoveNext(CDC& dc);
    bool CanMoveBack() const;
    bool CanZoomIn() const { return m_zoom < kMaxZoom; }
    bool CanZoomOut() const { return m_zoom > 0; }

    void Move(int step, CDC& dc);
    // One page or two; the application keeps the new count for the next preview and the profile.
    void TogglePages();
    void ZoomBy(int step);

    // A sheet's size on screen, sheet being the paper's size in any unit: at zoom 0 the sheets
    // fill the room's height (or its width, when two side by side need it); each zoom step
    // doubles that.
    struct Size {
        double width;
        double height;
    };
    Size SheetSize(Size room, Size sheet) const;
    // All the sheets with their margins, for the scroll range at a zoom above 0.
    Size ContentSize(Size room, Size sheet) const;

private:
    bool PageExists(UINT page, CDC& dc);

    CView* m_view;
    std::unique_ptr<CPrintInfo> m_info;
    int m_pageCount = 1;
    int m_zoom = 0;
};
