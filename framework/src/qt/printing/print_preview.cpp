/*
 * Swaps a view's frame content for a print preview and back. AfxBeginPrintPreview runs the view's
 * OnBeginPrinting. It then builds a PreviewWindow, which owns the AfxPreviewState and a button
 * bar, plus a scroll area around a PageArea that reads that same state by reference. Each button
 * changes the state and then calls Refresh, which re-enables the buttons and resizes the page
 * area. Close puts the view and the hidden toolbars back, restores the frame size, calls
 * OnEndPrinting and schedules the preview's deletion. A frame counts as previewing while its
 * central widget carries kPreviewName as object name.
 */
#include "printing/print_preview.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/dc.h"
#include "layer/frame_wnd.h"
#include "layer/print_info.h"
#include "layer/view.h"
#include "printing/preview_state.h"
#include "printing/print_dialog.h"

namespace {

// AfxIsInPrintPreview compares the central widget's object name with this value, and the
// constructor sets it, so both uses must stay on this one constant.
constexpr auto kPreviewName = "AfxPreview";

// The pages as blank sheets on a grey ground, one or two side by side, scaled to fit
// (zoom 0) or larger.
class PageArea : public QWidget {
public:
    PageArea(const AfxPreviewState& state, QSizeF sheetPoints)
        : m_state(state), m_sheet(sheetPoints) {
        setObjectName(QStringLiteral("AfxPreviewPages"));
        setAutoFillBackground(false);
    }

    void Show(QSize viewport) {
        m_viewport = viewport;
        // At zoom 0 the scroll area sizes the widget to its viewport. Zoomed, the minimum size
        // becomes the content size, which Refresh then applies, so scroll bars appear.
        setMinimumSize(m_state.Zoom() == 0 ? QSize(0, 0) : ContentSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(128, 128, 128));
        const AfxPreviewState::Size sheet = m_state.SheetSize(Room(), Sheet());
        const double gap = AfxPreviewState::kMargin;
        const int pages = m_state.PageCount();
        // The width of the whole row of sheets. Say the sheets are 200 wide with a gap of 10: two
        // pages give 410, and in a 500-wide widget the first sheet starts at 45. When the widget
        // is narrower than the row, the row starts at the gap and runs off to the right.
        const double total = pages * sheet.width + (pages - 1) * gap;
        double x = std::max(gap, (width() - total) / 2);
        const double y = std::max(gap, (height() - sheet.height) / 2);
        for (int page = 0; page < pages; ++page) {
            const QRectF paper(x, y, sheet.width, sheet.height);
            // The black copy, offset by 3, is drawn first, so the white sheet covers it except
            // along the right and bottom edges, which reads as a shadow.
            painter.fillRect(paper.translated(3, 3), Qt::black);
            painter.fillRect(paper, Qt::white);
            painter.setPen(Qt::black);
            painter.drawRect(paper);
            x += sheet.width + gap;
        }
    }

private:
    // At zoom 0 the sheets fit this widget; zoomed, the scroll area's viewport.
    AfxPreviewState::Size Room() const {
        const QSize room = m_state.Zoom() == 0 ? size() : m_viewport;
        return {static_cast<double>(room.width()), static_cast<double>(room.height())};
    }
    AfxPreviewState::Size Sheet() const { return {m_sheet.width(), m_sheet.height()}; }

    // Truncates the fractional content size toward zero for the widget's minimum size.
    QSize ContentSize() const {
        const AfxPreviewState::Size content = m_state.ContentSize(Room(), Sheet());
        return QSize(static_cast<int>(content.width), static_cast<int>(content.height));
    }

    // Owned by the preview window and changed through it; it is read afresh on every paint, so
    // Show plus update is enough after each change.
    const AfxPreviewState& m_state;
    QSizeF m_sheet;
    // The last viewport size given to Show; it is used as the room only while zoomed.
    QSize m_viewport;
};

class PreviewWindow : public QWidget {
public:
    PreviewWindow(CView* view, CFrameWnd* frame, std::unique_ptr<CPrintInfo> info)
        : m_view(view), m_frame(frame), m_state(view, std::move(info)) {
        setObjectName(QString::fromLatin1(kPreviewName));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);

        auto* bar = new QWidget(this);
        bar->setObjectName(QStringLiteral("AfxPreviewBar"));
        auto* buttons = new QHBoxLayout(bar);
        buttons->setContentsMargins(4, 4, 4, 4);
        m_print = AddButton(bar, buttons, QStringLiteral("&Print..."), [this] { Print(); });
        m_next = AddButton(bar, buttons, QStringLiteral("&Next Page"), [this] { Move(+1); });
        m_prev = AddButton(bar, buttons, QStringLiteral("Pre&v Page"), [this] { Move(-1); });
        // Gets no text here; Refresh names the mode that a click switches to.
        m_pagesButton = AddButton(bar, buttons, QString(), [this] { TogglePages(); });
        m_zoomIn = AddButton(bar, buttons, QStringLiteral("Zoom &In"), [this] { Zoom(+1); });
        m_zoomOut = AddButton(bar, buttons, QStringLiteral("Zoom &Out"), [this] { Zoom(-1); });
        AddButton(bar, buttons, QStringLiteral("&Close"), [this] { Close(); });
        buttons->addStretch(1);
        layout->addWidget(bar);

        // The fallback sheet size in points, used when the print dialog has no printer; otherwise
        // the printer's full page rectangle is used.
        QSizeF sheet(595, 842);
        if (QPrinter* printer = m_state.Info().m_pPD->GetPrinter()) {
            sheet = printer->pageLayout().fullRectPoints().size();
        }
        m_scroll = new QScrollArea(this);
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_pages = new PageArea(m_state, sheet);
        m_scroll->setWidget(m_pages);
        layout->addWidget(m_scroll, 1);
    }

    // Swaps the view out of the frame and the preview in.
    void Open() {
        // Assumes the frame's handle is a QMainWindow; AfxBeginPrintPreview checks this before it
        // creates the preview.
        auto* window = qobject_cast<QMainWindow*>(m_frame->m_hWnd);
        // The preview's buttons may widen the window; Close gives the size back.
        m_frameSize = window->size();
        // takeCentralWidget detaches the view without deleting it, so Close can put the same
        // widget back.
        m_viewWidget = window->takeCentralWidget();
        if (m_viewWidget != nullptr) {
            // Kept inside the preview, so that it goes with the frame if the frame goes.
            m_viewWidget->setParent(this);
            m_viewWidget->hide();
        }
        // Only toolbars that are visible now are hidden and recorded, so Close shows just these.
        // QPointer turns a toolbar deleted in the meantime into null.
        for (QToolBar* toolBar : window->findChildren<QToolBar*>(Qt::FindDirectChildrenOnly)) {
            if (toolBar->isVisible()) {
                m_hiddenBars.emplace_back(toolBar);
                toolBar->hide();
            }
        }
        // From here the frame owns the preview, and AfxIsInPrintPreview reports true.
        window->setCentralWidget(this);
        Refresh();
    }

    void Close() {
        QPrinter* printer = m_state.Info().m_pPD->GetPrinter();
        QPainter painter;
        // A printer context around a painter that has not been begun, built the same way as in
        // AfxBeginPrintPreview for OnBeginPrinting.
        CDC dc(&painter, printer, FALSE);
        auto* window = qobject_cast<QMainWindow*>(m_frame->m_hWnd);
        // Detaches the preview without deleting it; the deletion waits for deleteLater below.
        window->takeCentralWidget();
        if (m_viewWidget != nullptr) {
            window->setCentralWidget(m_viewWidget);
            m_viewWidget->show();
        }
        for (const QPointer<QToolBar>& toolBar : m_hiddenBars) {
            if (toolBar != nullptr) {
                toolBar->show();
            }
        }
        // The frame's least size follows the view again before the size goes back.
        if (window->layout() != nullptr) {
            window->layout()->activate();
        }
        // A maximised or full-screen frame keeps its size; only a normal window is resized.
        if ((window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
            window->resize(m_frameSize);
        }
        // Runs after the view is the central widget again, so the view is restored when it ends
        // printing.
        m_view->OnEndPrinting(&dc, &m_state.Info());
        if (m_view->m_hWnd != nullptr) {
            m_view->SetFocus();
        }
        hide();
        // Close runs inside a button's clicked handler, and the button is a child of this widget;
        // deleteLater defers the deletion until control returns to the event loop.
        deleteLater();
    }

protected:
    // A new size changes the room the sheets fit into and the viewport that zoomed sizes use.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Refresh();
    }

private:
    template <typename Action>
    QPushButton* AddButton(QWidget* bar, QHBoxLayout* buttons, const QString& text, Action action) {
        auto* button = new QPushButton(text, bar);
        // Clicking a preview button does not take the keyboard focus.
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, action);
        buttons->addWidget(button);
        return button;
    }

    // A device context of the printer, for the view's device preparation.
    template <typename Use>
    auto WithPrinterDC(Use use) {
        // A fresh context on each call, with no painter, for the state's Move and CanMoveNext.
        CDC dc(nullptr, m_state.Info().m_pPD->GetPrinter(), FALSE);
        return use(dc);
    }

    void Move(int step) {
        WithPrinterDC([&](CDC& dc) { m_state.Move(step, dc); });
        Refresh();
    }

    void TogglePages() {
        m_state.TogglePages();
        Refresh();
    }

    void Zoom(int step) {
        m_state.ZoomBy(step);
        Refresh();
    }

    void Print() {
        CFrameWnd* frame = m_frame;
        // Close restores the view and the frame before the print command is handled. The command
        // is posted, so it runs only after this click handler has returned.
        Close();
        frame->PostMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    }

    void Refresh() {
        // The label names the other mode: with one page showing, it reads Two Page.
        m_pagesButton->setText(m_state.PageCount() == 1 ? QStringLiteral("&Two Page")
                                                        : QStringLiteral("&One Page"));
        m_next->setEnabled(WithPrinterDC([this](CDC& dc) { return m_state.CanMoveNext(dc); }));
        m_prev->setEnabled(m_state.CanMoveBack());
        m_zoomIn->setEnabled(m_state.CanZoomIn());
        m_zoomOut->setEnabled(m_state.CanZoomOut());
        // At zoom 0 the scroll area keeps the page area at the viewport's size; zoomed, it no
        // longer resizes the widget.
        m_scroll->setWidgetResizable(m_state.Zoom() == 0);
        m_pages->Show(m_scroll->viewport()->size());
        // Show has just set the minimum size to the content size; while zoomed nothing else
        // applies it, so the resize is done here.
        if (m_state.Zoom() != 0) {
            m_pages->resize(m_pages->minimumSize());
        }
    }

    CView* m_view;
    CFrameWnd* m_frame;
    AfxPreviewState m_state;
    QPointer<QWidget> m_viewWidget;
    QSize m_frameSize;
    std::vector<QPointer<QToolBar>> m_hiddenBars;
    QScrollArea* m_scroll = nullptr;
    PageArea* m_pages = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_pagesButton = nullptr;
    QPushButton* m_zoomIn = nullptr;
    QPushButton* m_zoomOut = nullptr;
};

// Null when the view has no parent frame or when the frame's handle is not a QMainWindow.
QMainWindow* FrameWindowOf(const CView* pView) {
    CFrameWnd* frame = pView->GetParentFrame();
    return frame != nullptr ? qobject_cast<QMainWindow*>(frame->m_hWnd) : nullptr;
}

}  // namespace

BOOL AfxIsInPrintPreview(const CView* pView) {
    QMainWindow* window = FrameWindowOf(pView);
    return window != nullptr && window->centralWidget() != nullptr &&
           window->centralWidget()->objectName() == QLatin1String(kPreviewName);
}

BOOL AfxBeginPrintPreview(CView* pView, std::unique_ptr<CPrintInfo> pInfo) {
    CFrameWnd* frame = pView->GetParentFrame();
    // On refusal OnBeginPrinting is never called, and pInfo is destroyed on return.
    if (frame == nullptr || FrameWindowOf(pView) == nullptr || AfxIsInPrintPreview(pView)) {
        return FALSE;
    }
    if (CWinApp* app = AfxGetApp()) {
        // The application's number of preview pages is copied into the info before the preview
        // state is built from it.
        pInfo->m_nNumPreviewPages = app->m_nNumPreviewPages;
    }
    QPainter painter;
    CDC dc(&painter, pInfo->m_pPD->GetPrinter(), FALSE);
    pView->OnBeginPrinting(&dc, pInfo.get());
    // Open makes the frame the preview's parent through setCentralWidget; Close deletes it.
    auto* preview = new PreviewWindow(pView, frame, std::move(pInfo));
    preview->Open();
    return TRUE;
}
