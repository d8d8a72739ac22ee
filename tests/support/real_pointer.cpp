/*
 * Moves and presses the X server's pointer with XTest events. After each act it runs the Qt event
 * loop until the application-wide event filter has seen the matching mouse event at the expected
 * spot. m_at keeps where the pointer was last sent, starting from where it really is, and Press
 * and Release expect their events there. Drag chains MoveTo, Press, small steps along the path and
 * Release. Each act does nothing when no display connection was opened.
 */
#include "tests/support/real_pointer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <cstdlib>

// Xlib's macros (None, Bool, Status) collide with Qt and GoogleTest: it comes last.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// How long the application may take to be handed one event on a busy machine: a safeguard
// against waiting for ever, not a measure of anything.
constexpr int kEventArrivesMs = 10000;
// A hand's pace between two events, for the program's timers and animations to follow.
constexpr int kPaceMs = 15;
// How far the pointer goes in one step of a drag.
constexpr int kStepPixels = 12;
// X numbers the left mouse button 1.
constexpr unsigned int kLeftButton = 1;

}  // namespace

RealPointer::RealPointer() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        m_why = "no X display (DISPLAY is not set)";
        return;
    }
    m_display = XOpenDisplay(name);
    if (m_display == nullptr) {
        m_why = std::string("the X display ") + name + " does not answer";
        return;
    }
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (XTestQueryExtension(m_display, &event, &error, &major, &minor) == False) {
        m_why = "the X server has no XTest extension";
        return;
    }
    Window root = 0;
    Window child = 0;
    int x = 0;
    int y = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    // Starting m_at from the real position means a first MoveTo to that same spot is skipped, and
    // the first step of a drag is measured from it.
    XQueryPointer(m_display, DefaultRootWindow(m_display), &root, &child, &x, &y, &winX, &winY,
                  &mask);
    m_at = QPoint(x, y);
    // A filter on the whole application sees every mouse event, whatever widget it goes to. It is
    // installed only after every check above has passed.
    QCoreApplication::instance()->installEventFilter(this);
}

RealPointer::~RealPointer() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
}

// Keeps the type and global position of the latest mouse event. Returns false, so every event
// still reaches its widget.
bool RealPointer::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            m_lastType = event->type();
            m_lastGlobal = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            break;
        default:
            break;
    }
    return false;
}

bool RealPointer::AwaitMouse(int type, QPoint global) {
    QElapsedTimer waited;
    waited.start();
    // Type and position must both match. A move seen at another point, or an event of another type
    // at this point, does not end the wait.
    while (m_lastType != type || m_lastGlobal != global) {
        if (waited.elapsed() > kEventArrivesMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QTest::qWait(kPaceMs);
    return true;
}

void RealPointer::MoveTo(QPoint global) {
    // A move to where the pointer already is makes no event, so there would be nothing to wait
    // for.
    if (m_display == nullptr || global == m_at) {
        return;
    }
    // Clearing the last type first keeps an event seen before this act from ending the wait.
    m_lastType = 0;
    // Screen -1 stands for the current screen.
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XSync(m_display, False);
    m_at = global;
    AwaitMouse(QEvent::MouseMove, global);
}

void RealPointer::Press() {
    if (m_display == nullptr) {
        return;
    }
    m_lastType = 0;
    XTestFakeButtonEvent(m_display, kLeftButton, True, CurrentTime);
    XSync(m_display, False);
    AwaitMouse(QEvent::MouseButtonPress, m_at);
}

void RealPointer::Release() {
    if (m_display == nullptr) {
        return;
    }
    m_lastType = 0;
    XTestFakeButtonEvent(m_display, kLeftButton, False, CurrentTime);
    XSync(m_display, False);
    AwaitMouse(QEvent::MouseButtonRelease, m_at);
}

void RealPointer::StepTo(QPoint global) {
    const QPoint from = m_at;
    const QPoint way = global - from;
    // Example: from (0,0) to (30,40) is 70 pixels of Manhattan length, and 70 / 12 gives 5 steps.
    // Those steps reach (6,8), (12,16) and so on up to (30,40). A way shorter than 12 pixels still
    // takes one step.
    const int steps = std::max(1, way.manhattanLength() / kStepPixels);
    for (int step = 1; step <= steps; ++step) {
        MoveTo(from + way * step / steps);
    }
}

// `from` is reached in one jump before the press. Every via point and `to` are reached in small
// steps with the button held.
void RealPointer::Drag(QPoint from, std::initializer_list<QPoint> via, QPoint to) {
    MoveTo(from);
    Press();
    for (const QPoint point : via) {
        StepTo(point);
    }
    StepTo(to);
    Release();
}
