// Print preview on Win32: a window of its own takes the view's place in the frame (it becomes the
// frame's pane, and the view steps aside, hidden), with a row of push buttons along its top and
// the pages below, drawn as blank sheets on a grey ground and scrolled when zoomed in. The frame's
// toolbar is hidden meanwhile. Close puts the view back as it was.
#include "printing/print_preview.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "printing/preview_state.h"
#include "printing/printer_settings.h"
#include "system/wide_text.h"
#include "system/win32_api.h"
#include "windows/window_objects.h"

namespace {

// AfxIsInPrintPreview tells a preview from the view by this class name in the frame's pane.
constexpr const wchar_t* kPreviewClass = L"QuarvelPreview";
constexpr const wchar_t* kPagesClass = L"QuarvelPreviewPages";
// The id the view keeps while the preview is the frame's pane.
constexpr UINT kViewSetAside = AFX_IDW_PANE_FIRST + 0xFF;

// The order is the index into kButtonTexts and m_buttons and, through ButtonId, the control id;
// kButtonCount ends up as 7.
enum Button : int { kPrint, kNext, kPrev, kPages, kZoomIn, kZoomOut, kClose, kButtonCount };
constexpr std::array<const wchar_t*, kButtonCount> kButtonTexts = {
    L"&Print...", L"&Next Page", L"Pre&v Page", L"&Two Page", L"Zoom &In", L"Zoom &Out", L"&Close"};
// The buttons' control ids: 1 up, in the order above.
constexpr int ButtonId(int button) {
    // kPrint gets id 1 and kClose id 7; PreviewProcedure subtracts 1 again to find the button from
    // a BN_CLICKED.
    return button + 1;
}

// Pixels: the space around the button row, between two buttons, one scroll step for an arrow or a
// wheel notch, and the narrowest button.
constexpr int kBarPadding = 4;
constexpr int kButtonGap = 4;
constexpr int kScrollLine = 16;
constexpr int kMinButtonWidth = 60;

// Owns itself once open: AfxBeginPrintPreview gives it up after Open succeeds, and it is deleted
// at WM_NCDESTROY of its window, which Close brings about.
class PreviewWindow {
public:
    // The sheet stays A4 unless the printer's information context can be made and reports a paper
    // size.
    PreviewWindow(CView* view, CFrameWnd* frame, std::unique_ptr<CPrintInfo> info)
        : m_view(view), m_frame(frame), m_state(view, std::move(info)) {
        if (const AfxPrinterSettings* printer = m_state.Info().m_pPD->GetPrinter()) {
            m_ic = printer->CreateIC();
        }
        if (m_ic != nullptr) {
            // The whole sheet, in points, from the printer's paper and resolution.
            const double dpiX = std::max(1, ::GetDeviceCaps(m_ic, LOGPIXELSX));
            const double dpiY = std::max(1, ::GetDeviceCaps(m_ic, LOGPIXELSY));
            const double width = ::GetDeviceCaps(m_ic, PHYSICALWIDTH) * 72.0 / dpiX;
            const double height = ::GetDeviceCaps(m_ic, PHYSICALHEIGHT) * 72.0 / dpiY;
            // A zero or negative paper size keeps the A4 default.
            if (width > 0 && height > 0) {
                m_sheet = {width, height};
            }
        }
    }
    // The information context is this object's; it was made only if the printer could make it.
    ~PreviewWindow() {
        if (m_ic != nullptr) {
            ::DeleteDC(m_ic);
        }
    }
    PreviewWindow(const PreviewWindow&) = delete;
    PreviewWindow& operator=(const PreviewWindow&) = delete;

    // Makes the preview's windows and swaps the view out of the frame and the preview in. On
    // FALSE nothing is changed, and the caller still owns the object.
    bool Open() {
        // The classes are registered once per process; this hands `this` to both windows so that
        // Of can find the object.
        RegisterClasses();
        HWND frame = m_frame->m_hWnd;
        CView* view = m_view;
        // Created without WS_VISIBLE, so nothing shows until the view has been set aside and the
        // frame laid out again.
        m_hWnd = ::CreateWindowExW(0, kPreviewClass, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0,
                                   frame, nullptr, AfxInstance(), this);
        if (m_hWnd == nullptr) {
            return false;
        }
        m_pages = ::CreateWindowExW(0, kPagesClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                    nullptr, AfxInstance(), this);
        // OnBeginPrinting here is paired with OnEndPrinting in Close, both on a CDC over the
        // printer's information context.
        CDC dc(m_ic, FALSE);
        view->OnBeginPrinting(&dc, &m_state.Info());
        // The same font that MeasureBar measures with, so that the buttons are as wide as their
        // text needs.
        const auto font = reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT));
        for (int button = 0; button < kButtonCount; ++button) {
            m_buttons[button] = ::CreateWindowExW(
                0, L"BUTTON", kButtonTexts[button], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 0,
                0, m_hWnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ButtonId(button))),
                AfxInstance(), nullptr);
            ::SendMessageW(m_buttons[button], WM_SETFONT, font, FALSE);
        }
        // The preview becomes the pane that the frame lays out between its bars.
        ::SetWindowLongPtrW(view->m_hWnd, GWLP_ID, kViewSetAside);
        ::ShowWindow(view->m_hWnd, SW_HIDE);
        ::SetWindowLongPtrW(m_hWnd, GWLP_ID, AFX_IDW_PANE_FIRST);
        // Only a visible toolbar is hidden and remembered; one already hidden stays hidden after
        // Close.
        if (CControlBar* bar = m_frame->GetControlBar(AFX_IDW_TOOLBAR);
            bar != nullptr && (bar->GetStyle() & WS_VISIBLE) != 0) {
            m_hiddenBar = bar;
            m_frame->ShowControlBar(bar, FALSE, FALSE);
        }
        // Widening comes before RecalcLayout, so that the layout uses the frame's new size.
        WidenFrameForTheBar();
        m_frame->RecalcLayout();
        ::ShowWindow(m_hWnd, SW_SHOW);
        ::SetFocus(m_hWnd);
        // Sets the buttons' texts and enabled states and the scroll bars before the first paint.
        Refresh();
        return true;
    }

    // Puts the view back and ends the preview; the object goes with its window.
    void Close() {
        // Undoes Open in reverse: the preview gives up the pane id before the view takes it back,
        // so that the frame never finds two panes and AfxIsInPrintPreview turns false.
        CDC dc(m_ic, FALSE);
        // The view's window may have gone meanwhile; then only the preview is taken down.
        HWND view = m_view->m_hWnd;
        ::SetWindowLongPtrW(m_hWnd, GWLP_ID, 0);
        ::ShowWindow(m_hWnd, SW_HIDE);
        if (view != nullptr) {
            ::SetWindowLongPtrW(view, GWLP_ID, AFX_IDW_PANE_FIRST);
            ::ShowWindow(view, SW_SHOW);
        }
        // The bar may have been destroyed while the preview was up, so its window is checked
        // before it is shown.
        if (m_hiddenBar != nullptr && ::IsWindow(m_hiddenBar->m_hWnd)) {
            m_frame->ShowControlBar(m_hiddenBar, TRUE, FALSE);
        }
        // The old size comes back only if Open widened the frame and the frame is not maximized
        // now.
        if (m_frameWidened && !::IsZoomed(m_frame->m_hWnd)) {
            ::SetWindowPos(m_frame->m_hWnd, nullptr, 0, 0, m_frameRect.right - m_frameRect.left,
                           m_frameRect.bottom - m_frameRect.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        m_frame->RecalcLayout();
        m_view->OnEndPrinting(&dc, &m_state.Info());
        // Nothing of this object may be used after the DestroyWindow below, since WM_NCDESTROY
        // deletes it.
        if (view != nullptr) {
            ::SetFocus(view);
        }
        ::DestroyWindow(m_hWnd);  // deletes this
    }

private:
    // The function-local static runs the lambda once; its result is not looked at, so a failed
    // registration shows up as a failed CreateWindowExW in Open.
    static void RegisterClasses() {
        static const bool registered = [] {
            WNDCLASSEXW windowClass{};
            windowClass.cbSize = sizeof(windowClass);
            windowClass.hInstance = AfxInstance();
            windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
            windowClass.lpfnWndProc = &PreviewProcedure;
            windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            windowClass.lpszClassName = kPreviewClass;
            const bool preview = ::RegisterClassExW(&windowClass) != 0;
            windowClass.lpfnWndProc = &PagesProcedure;
            windowClass.hbrBackground = nullptr;  // the pages paint all of it
            // Resizing repaints the whole area, since the centred sheets move with every change of
            // size.
            windowClass.style = CS_HREDRAW | CS_VREDRAW;
            windowClass.lpszClassName = kPagesClass;
            return preview && ::RegisterClassExW(&windowClass) != 0;
        }();
        (void)registered;
    }

    // WM_NCCREATE carries the object from CreateWindowExW into the window's user data; messages
    // that come before it get null and go to DefWindowProcW.
    static PreviewWindow* Of(HWND hWnd, UINT message, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(hWnd, GWLP_USERDATA,
                                reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        return reinterpret_cast<PreviewWindow*>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA));
    }

    static LRESULT CALLBACK PreviewProcedure(HWND hWnd, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
        PreviewWindow* self = Of(hWnd, message, lParam);
        if (self == nullptr) {
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        }
        switch (message) {
            case WM_SIZE:
                self->Layout();
                return 0;
            case WM_COMMAND:
                if (HIWORD(wParam) == BN_CLICKED) {
                    // Back from control id to Button index; an id outside 1 to 7 falls to
                    // OnButton's default and does nothing.
                    self->OnButton(LOWORD(wParam) - 1);
                    return 0;
                }
                break;
            case WM_KEYDOWN:
                if (wParam == VK_ESCAPE) {
                    // Keys come here only while the preview window has the focus, which is why
                    // OnButton, Refresh and a click on the pages give it back.
                    self->Close();
                    return 0;
                }
                break;
            // The pointer is cleared before the delete, so any message after this finds no object
            // and goes to DefWindowProcW.
            case WM_NCDESTROY:
                ::SetWindowLongPtrW(hWnd, GWLP_USERDATA, 0);
                delete self;
                return 0;
            default:
                break;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    static LRESULT CALLBACK PagesProcedure(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
        PreviewWindow* self = Of(hWnd, message, lParam);
        if (self == nullptr) {
            return ::DefWindowProcW(hWnd, message, wParam, lParam);
        }
        switch (message) {
            case WM_PAINT: {
                PAINTSTRUCT paint{};
                HDC hDC = ::BeginPaint(hWnd, &paint);
                self->PaintPages(hDC);
                ::EndPaint(hWnd, &paint);
                return 0;
            }
            case WM_ERASEBKGND:
                // Nothing is erased: the class has no brush and PaintPages covers the whole area,
                // so erasing would only flicker.
                return 1;
            case WM_SIZE:
                self->UpdateScrollBars();
                return 0;
            case WM_HSCROLL:
                self->Scroll(SB_HORZ, LOWORD(wParam));
                return 0;
            case WM_VSCROLL:
                self->Scroll(SB_VERT, LOWORD(wParam));
                return 0;
            case WM_MOUSEWHEEL:
                // Each wheel message scrolls one line, however large its delta.
                self->Scroll(SB_VERT, GET_WHEEL_DELTA_WPARAM(wParam) > 0 ? SB_LINEUP : SB_LINEDOWN);
                return 0;
            case WM_LBUTTONDOWN:
                ::SetFocus(self->m_hWnd);  // Escape closes the preview from there
                return 0;
            default:
                break;
        }
        return ::DefWindowProcW(hWnd, message, wParam, lParam);
    }

    // The button index comes from PreviewProcedure; the CDC over the information context is what
    // the state needs to find how many pages there are.
    void OnButton(int button) {
        CDC dc(m_ic, FALSE);
        switch (button) {
            case kPrint: {
                // Close deletes this object, so the frame is kept first and the print command is
                // posted to it, to run once the preview has gone.
                CFrameWnd* frame = m_frame;
                Close();
                frame->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
                return;
            }
            case kClose:
                Close();
                return;
            case kNext:
                m_state.Move(+1, dc);
                break;
            case kPrev:
                m_state.Move(-1, dc);
                break;
            case kPages:
                m_state.TogglePages();
                break;
            case kZoomIn:
                m_state.ZoomBy(+1);
                break;
            case kZoomOut:
                m_state.ZoomBy(-1);
                break;
            default:
                return;
        }
        // Any step other than Print and Close changes the state, so buttons, scroll bars and
        // sheets are brought up to date.
        Refresh();
        ::SetFocus(m_hWnd);
    }

    // Where the buttons go in a row, each as wide as its text needs: their left edges and
    // widths, the row's height, and the width of the whole row with its padding.
    struct BarLayout {
        std::array<int, kButtonCount> x{};
        std::array<int, kButtonCount> width{};
        int height = 0;
        int total = 0;
    };
    // Height is the font's height plus 10; width is the text plus 16, at least kMinButtonWidth:
    // text 50 pixels wide gives 66, and seven such buttons give 4 + 7 * 66 + 6 * 4 + 4 = 494.
    BarLayout MeasureBar() const {
        BarLayout bar;
        HDC hDC = ::GetDC(m_hWnd);
        HGDIOBJ old = ::SelectObject(hDC, ::GetStockObject(DEFAULT_GUI_FONT));
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(hDC, &metrics);
        bar.height = metrics.tmHeight + 10;
        int x = kBarPadding;
        for (int button = 0; button < kButtonCount; ++button) {
            Win32SIZE text{};
            // The wider of the page button's two texts, so that it keeps its size.
            const std::wstring widest = button == kPages ? L"&Two Page" : kButtonTexts[button];
            ::GetTextExtentPoint32W(hDC, widest.c_str(), static_cast<int>(widest.size()), &text);
            bar.x[button] = x;
            bar.width[button] = std::max(kMinButtonWidth, static_cast<int>(text.cx) + 16);
            x += bar.width[button] + kButtonGap;
        }
        ::SelectObject(hDC, old);
        ::ReleaseDC(m_hWnd, hDC);
        // The gap after the last button is taken off and the right padding added.
        bar.total = x - kButtonGap + kBarPadding;
        return bar;
    }

    // The frame grows, if need be, until every button shows; Close gives the size back.
    void WidenFrameForTheBar() {
        // The frame's rectangle is always recorded; with a client 400 wide and a row of 494 the
        // frame grows by 94, unless it is maximized.
        HWND frame = m_frame->m_hWnd;
        ::GetWindowRect(frame, &m_frameRect);
        Win32RECT client{};
        ::GetClientRect(frame, &client);
        const int missing = MeasureBar().total - client.right;
        if (missing > 0 && !::IsZoomed(frame)) {
            m_frameWidened = true;
            ::SetWindowPos(frame, nullptr, 0, 0, m_frameRect.right - m_frameRect.left + missing,
                           m_frameRect.bottom - m_frameRect.top,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    // The row of buttons sits kBarPadding down; the pages take all the client area below it, at
    // least 0 high.
    void Layout() {
        Win32RECT client{};
        ::GetClientRect(m_hWnd, &client);
        const BarLayout bar = MeasureBar();
        for (int button = 0; button < kButtonCount; ++button) {
            ::MoveWindow(m_buttons[button], bar.x[button], kBarPadding, bar.width[button],
                         bar.height, TRUE);
        }
        // The row's height with its padding above and below.
        const int barHeight = bar.height + 2 * kBarPadding;
        ::MoveWindow(m_pages, 0, barHeight, client.right,
                     std::max(0L, static_cast<long>(client.bottom) - barHeight), TRUE);
    }

    // The page button names the mode it switches to: "Two Page" while one page shows, "One Page"
    // otherwise.
    void Refresh() {
        CDC dc(m_ic, FALSE);
        ::SetWindowTextW(m_buttons[kPages], m_state.PageCount() == 1 ? L"&Two Page" : L"&One Page");
        ::EnableWindow(m_buttons[kNext], m_state.CanMoveNext(dc));
        ::EnableWindow(m_buttons[kPrev], m_state.CanMoveBack());
        ::EnableWindow(m_buttons[kZoomIn], m_state.CanZoomIn());
        ::EnableWindow(m_buttons[kZoomOut], m_state.CanZoomOut());
        // A button that a step has just disabled must not keep the focus.
        ::SetFocus(m_hWnd);
        // Scroll bars first, then the repaint, so that painting uses positions already clamped to
        // the new content size.
        UpdateScrollBars();
        ::InvalidateRect(m_pages, nullptr, FALSE);
    }

    // The room the sheets fit at zoom 0: the page area without scroll bars.
    AfxPreviewState::Size Room() const {
        Win32RECT client{};
        ::GetClientRect(m_pages, &client);
        // The scroll bars' room is added back, so that the fit at zoom 0 does not depend on
        // whether the bars happen to show.
        const LONG style = ::GetWindowLongW(m_pages, GWL_STYLE);
        double width = client.right;
        double height = client.bottom;
        if ((style & WS_VSCROLL) != 0) {
            width += ::GetSystemMetrics(SM_CXVSCROLL);
        }
        if ((style & WS_HSCROLL) != 0) {
            height += ::GetSystemMetrics(SM_CYHSCROLL);
        }
        return {width, height};
    }

    // Unzoomed, range and page are 0 and the bars go away; zoomed, the range is the content's size
    // and the position is clamped, so with content 1200 wide in 500 pixels it stays within 0 to
    // 700.
    void UpdateScrollBars() {
        if (m_updatingScrollBars) {
            return;  // showing or hiding a bar resizes the area, which comes back here
        }
        m_updatingScrollBars = true;
        const bool zoomed = m_state.Zoom() != 0;
        const AfxPreviewState::Size content = m_state.ContentSize(Room(), m_sheet);
        // The client rectangle is read anew for each bar, since showing the horizontal bar
        // shortens the area the vertical bar scrolls.
        for (const int bar : {SB_HORZ, SB_VERT}) {
            Win32RECT client{};
            ::GetClientRect(m_pages, &client);
            const int page = bar == SB_HORZ ? client.right : client.bottom;
            const int extent =
                static_cast<int>(std::ceil(bar == SB_HORZ ? content.width : content.height));
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMin = 0;
            info.nMax = zoomed ? extent - 1 : 0;
            info.nPage = zoomed ? static_cast<UINT>(std::max(0, page)) : 0;
            info.nPos = zoomed ? std::clamp(bar == SB_HORZ ? m_scroll.x : m_scroll.y, 0,
                                            std::max(0, extent - page))
                               : 0;
            (bar == SB_HORZ ? m_scroll.x : m_scroll.y) = info.nPos;
            ::SetScrollInfo(m_pages, bar, &info, TRUE);
        }
        m_updatingScrollBars = false;
    }

    // Turns a scroll bar request into a new position; requests not listed leave it alone.
    void Scroll(int bar, int request) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        ::GetScrollInfo(m_pages, bar, &info);
        int position = info.nPos;
        const int page = static_cast<int>(info.nPage);
        switch (request) {
            case SB_LINEUP:
                position -= kScrollLine;
                break;
            case SB_LINEDOWN:
                position += kScrollLine;
                break;
            case SB_PAGEUP:
                position -= page;
                break;
            case SB_PAGEDOWN:
                position += page;
                break;
            case SB_THUMBTRACK:
            case SB_THUMBPOSITION:
                position = info.nTrackPos;
                break;
            case SB_TOP:
                position = info.nMin;
                break;
            case SB_BOTTOM:
                position = info.nMax;
                break;
            default:
                return;
        }
        // The highest position is nMax - page + 1, the same as UpdateScrollBars' extent - page:
        // with nMax 1199 and page 500 it is 700, and SB_BOTTOM lands there too.
        position = std::clamp(position, info.nMin, std::max(info.nMin, info.nMax - page + 1));
        info.fMask = SIF_POS;
        info.nPos = position;
        ::SetScrollInfo(m_pages, bar, &info, TRUE);
        (bar == SB_HORZ ? m_scroll.x : m_scroll.y) = position;
        ::InvalidateRect(m_pages, nullptr, FALSE);
    }

    // Fills the area grey and draws each sheet white with a black frame and a shadow, then copies
    // the whole picture in one BitBlt.
    void PaintPages(HDC hDC) {
        Win32RECT client{};
        ::GetClientRect(m_pages, &client);
        // Drawn off screen first, so that scrolling and zooming do not flicker.
        HDC memory = ::CreateCompatibleDC(hDC);
        HBITMAP bitmap =
            ::CreateCompatibleBitmap(hDC, std::max(1L, static_cast<long>(client.right)),
                                     std::max(1L, static_cast<long>(client.bottom)));
        HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
        HBRUSH grey = ::CreateSolidBrush(RGB(128, 128, 128));
        ::FillRect(memory, &client, grey);
        ::DeleteObject(grey);

        // The sheet's size on screen for the current zoom and number of pages, from the room and
        // the paper in points.
        const AfxPreviewState::Size sheet = m_state.SheetSize(Room(), m_sheet);
        const double gap = AfxPreviewState::kMargin;
        const int pages = m_state.PageCount();
        // The row of sheets with a gap between each two: two sheets 300 wide with a gap of 10 take
        // 610.
        const double total = pages * sheet.width + (pages - 1) * gap;
        const bool zoomed = m_state.Zoom() != 0;
        // Zoomed, the row starts a gap in and moves with the scroll position; otherwise it is
        // centred, but never closer than a gap to the edge: 800 wide for a row of 500 gives 150.
        double x = zoomed ? gap - m_scroll.x : std::max(gap, (client.right - total) / 2);
        const double y =
            zoomed ? gap - m_scroll.y : std::max(gap, (client.bottom - sheet.height) / 2);
        HBRUSH black = static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
        HBRUSH white = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        for (int page = 0; page < pages; ++page) {
            const Win32RECT paper{static_cast<LONG>(x), static_cast<LONG>(y),
                                  static_cast<LONG>(x + sheet.width),
                                  static_cast<LONG>(y + sheet.height)};
            // The shadow is drawn first, 3 pixels down and right, so the sheet covers all of it
            // but a strip along two edges.
            Win32RECT shadow = paper;
            ::OffsetRect(&shadow, 3, 3);
            ::FillRect(memory, &shadow, black);
            ::FillRect(memory, &paper, white);
            ::FrameRect(memory, &paper, black);
            x += sheet.width + gap;
        }
        ::BitBlt(hDC, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
        ::SelectObject(memory, oldBitmap);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory);
    }

    // The view and frame are not this object's; Close puts the view back into the frame.
    CView* m_view;
    CFrameWnd* m_frame;
    AfxPreviewState m_state;
    HDC m_ic = nullptr;                       // the printer's information context
    // Points, to match the size worked out from the printer in the constructor.
    AfxPreviewState::Size m_sheet{595, 842};  // A4 in points, until the printer says otherwise
    HWND m_hWnd = nullptr;
    HWND m_pages = nullptr;
    std::array<HWND, kButtonCount> m_buttons{};
    // The toolbar Open hid, for Close to show again; null when none was hidden.
    CControlBar* m_hiddenBar = nullptr;
    Win32RECT m_frameRect{};  // the frame's place and size before the preview
    // Set only when Open made the frame wider, so that Close knows whether to give the size back.
    bool m_frameWidened = false;
    // Pixels, kept between 0 and the content's size less the visible area by UpdateScrollBars and
    // Scroll.
    struct {
        int x = 0;
        int y = 0;
    } m_scroll;  // how far the zoomed pages are scrolled
    // Guards UpdateScrollBars against running again from the WM_SIZE that showing or hiding a bar
    // sends.
    bool m_updatingScrollBars = false;
};

// The window that holds the frame's pane id: the view normally, the preview window while a preview
// is up.
HWND PaneOf(const CView* pView) {
    CFrameWnd* frame = pView->GetParentFrame();
    return frame != nullptr && frame->m_hWnd != nullptr
               ? ::GetDlgItem(frame->m_hWnd, static_cast<int>(AFX_IDW_PANE_FIRST))
               : nullptr;
}

}  // namespace

// In preview exactly when the frame's pane is a window of the preview class; a view that is not in
// a frame is never in preview.
BOOL AfxIsInPrintPreview(const CView* pView) {
    HWND pane = PaneOf(pView);
    wchar_t className[64] = {};
    return pane != nullptr && ::GetClassNameW(pane, className, 64) != 0 &&
           std::wstring(className) == kPreviewClass;
}

// Refuses a view without a frame or window, and a second preview on the same frame; on FALSE
// nothing of the frame or view has changed.
BOOL AfxBeginPrintPreview(CView* pView, std::unique_ptr<CPrintInfo> pInfo) {
    CFrameWnd* frame = pView->GetParentFrame();
    if (frame == nullptr || frame->m_hWnd == nullptr || pView->m_hWnd == nullptr ||
        AfxIsInPrintPreview(pView)) {
        return FALSE;
    }
    if (CWinApp* app = AfxGetApp()) {
        // The application's choice of how many pages to preview goes into the print info before
        // the preview takes it over.
        pInfo->m_nNumPreviewPages = app->m_nNumPreviewPages;
    }
    auto preview = std::make_unique<PreviewWindow>(pView, frame, std::move(pInfo));
    if (!preview->Open()) {
        return FALSE;
    }
    preview.release();  // its window owns it now
    return TRUE;
}
