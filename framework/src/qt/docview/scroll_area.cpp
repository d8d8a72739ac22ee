/*
 * AfxScrollArea is the widget of the "AfxScrollView" window class: a frameless scroll area whose
 * inner AfxDialogSurface holds the view's child windows. The registered client-widget callback
 * returns that surface, so children are created in it and scroll with it. Its size hint is the
 * surface's size plus the frame.
 */
#include "docview/scroll_area.h"

#include <QFocusEvent>

#include "controls/dialog_navigation.h"
#include "controls/dialog_window.h"
#include "windows/window_class.h"

AfxScrollArea::AfxScrollArea(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // The surface keeps the size SetScrollSizes gives it, so scroll bars appear when the view is
    // smaller.
    setWidgetResizable(false);
    // The area is the surface's owner, so Tab on the surface cycles through the view's tab stops.
    setWidget(new AfxDialogSurface(this, nullptr));
}

QSize AfxScrollArea::sizeHint() const {
    const int frame = 2 * frameWidth();
    return widget()->size() + QSize(frame, frame);
}

void AfxScrollArea::focusInEvent(QFocusEvent* event) {
    QScrollArea::focusInEvent(event);
    // A null current control yields the first tab stop; with none, the area keeps the focus.
    if (HWND first = AfxNextTabItem(this, nullptr, false)) {
        first->setFocus(event->reason());
    }
}

void AfxRegisterScrollViewClass() {
    static const bool registered = [] {
        AfxRegisterWindowClass(
            WindowClass{"AfxScrollView",
                        [](const CREATESTRUCT& /*cs*/, QWidget* parent) -> QWidget* {
                            return new AfxScrollArea(parent);
                        },
                        nullptr,
                        [](QWidget* widget) -> QWidget* {
                            return static_cast<QScrollArea*>(widget)->widget();
                        }});
        return true;
    }();
    (void)registered;
}
