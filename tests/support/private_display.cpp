/*
 * Starts an Xvfb server that picks its own display number, opens an Xlib connection to it and
 * listens on the root window for top-level windows being mapped. WaitForWindow drains those events
 * into m_mapped, which holds each window with the process id read from its _NET_WM_PID property,
 * and hands each window out once. CloseTogether and PressCtrlKey then act on such windows as a
 * window manager or a keyboard would. Every method after the constructor uses the connection it
 * opened, so they are for use when Available() holds.
 */
#include "tests/support/private_display.h"

#include <sys/select.h>

#include <QElapsedTimer>

// Xlib's macros (None, Bool, Status) collide with Qt and GoogleTest: it comes last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

// The one limit for starting the server, reading its display number, waiting for a window and
// stopping the server.
constexpr int kWaitMs = 30000;

}  // namespace

PrivateDisplay::PrivateDisplay() {
    // Xvfb picks a free display itself and names it on standard output.
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!m_server.waitForStarted(kWaitMs)) {
        m_why = "Xvfb is not installed (Debian package xvfb)";
        return;
    }
    QByteArray number;
    QElapsedTimer waited;
    waited.start();
    // Reads until a whole line has arrived, because the number ends with a newline. A server that
    // exits or stays silent past the limit ends the loop with what it has.
    while (!number.contains('\n') && waited.elapsed() < kWaitMs &&
           m_server.state() == QProcess::Running) {
        m_server.waitForReadyRead(100);
        number += m_server.readAllStandardOutput();
    }
    // For example, output "99\n" gives the name ":99".
    m_name = ":" + QString::fromLatin1(number.trimmed());
    if (number.trimmed().isEmpty() ||
        (m_display = XOpenDisplay(m_name.toLatin1().constData())) == nullptr) {
        m_why = "Xvfb did not start";
        return;
    }
    // Without this handler, an X error would end the whole test process; an example is reading a
    // property of a window that is already destroyed.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // windows may go any time
    // SubstructureNotifyMask on the root delivers a MapNotify for each of its children, which are
    // the top-level windows.
    XSelectInput(m_display, DefaultRootWindow(m_display), SubstructureNotifyMask);
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    m_protocolsAtom = XInternAtom(m_display, "WM_PROTOCOLS", False);
    m_deleteAtom = XInternAtom(m_display, "WM_DELETE_WINDOW", False);
    XSync(m_display, False);
}

PrivateDisplay::~PrivateDisplay() {
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
    m_server.terminate();
    m_server.waitForFinished(kWaitMs);
}

PrivateDisplay::WindowId PrivateDisplay::WaitForWindow(qint64 pid) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kWaitMs) {
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            // Override-redirect windows such as menus and tooltips are skipped. The owner's pid is
            // read as soon as the map is seen.
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                m_mapped[event.xmap.window] = PidOf(event.xmap.window);
            }
        }
        // Windows of other processes stay in m_mapped for a later call with their pid. A window
        // that is returned is erased first, so it is never returned twice.
        for (auto it = m_mapped.begin(); it != m_mapped.end(); ++it) {
            if (it->second == pid) {
                const WindowId window = it->first;
                m_mapped.erase(it);
                return window;
            }
        }
        // Sleeps until the connection has data or 50 ms pass, so the loop neither spins nor waits
        // long past a new window.
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(ConnectionNumber(m_display), &readable);
        timeval tick{0, 50000};
        select(ConnectionNumber(m_display) + 1, &readable, nullptr, nullptr, &tick);
    }
    return 0;
}

// Each window gets a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the request a window
// manager sends for the close box. A single flush at the end sends all of them together.
void PrivateDisplay::CloseTogether(const std::vector<WindowId>& windows) {
    for (const WindowId window : windows) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = m_protocolsAtom;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(m_deleteAtom);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
    }
    XFlush(m_display);
}

bool PrivateDisplay::PressCtrlKey(WindowId window, unsigned long keySymbol) {
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        return false;
    }
    // The faked keys go to whichever window has the focus, so focus is set and synced before any
    // key is pressed.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    XSync(m_display, False);
    const KeyCode control = XKeysymToKeycode(m_display, XK_Control_L);
    const KeyCode key = XKeysymToKeycode(m_display, static_cast<KeySym>(keySymbol));
    // Ctrl down, key down, key up, Ctrl up: the order in which a hand types a shortcut.
    XTestFakeKeyEvent(m_display, control, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, True, CurrentTime);
    XTestFakeKeyEvent(m_display, key, False, CurrentTime);
    XTestFakeKeyEvent(m_display, control, False, CurrentTime);
    XSync(m_display, False);
    return true;
}

qint64 PrivateDisplay::PidOf(WindowId window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    qint64 pid = -1;
    // Asks for one 32-bit item of type CARDINAL. A window without the property, or with one of
    // another shape, leaves pid at -1.
    if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1 && format == 32) {
        // Xlib hands 32-bit properties back as longs.
        pid = static_cast<qint64>(*reinterpret_cast<unsigned long*>(data));
    }
    // The data is freed whenever Xlib returned some, whether it matched or not.
    if (data != nullptr) {
        XFree(data);
    }
    return pid;
}
