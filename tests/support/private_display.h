// A private X server (Xvfb) for tests that start the real program as separate processes and
// act on its windows from outside, as a window manager does.
#pragma once

#include <QProcess>
#include <QString>
#include <map>
#include <string>
#include <vector>

struct _XDisplay;

class PrivateDisplay {
public:
    // An X window's id.
    using WindowId = unsigned long;

    // Starts the server and connects to it to watch top-level windows appear.
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // FALSE when the server could not be started; Why() says why.
    bool Available() const { return m_why.empty(); }
    const std::string& Why() const { return m_why; }
    // The display's name, for DISPLAY.
    const QString& Name() const { return m_name; }

    // The first top-level window that the process maps; 0 when none comes in time.
    WindowId WaitForWindow(qint64 pid);
    // Asks every window to close, as a window manager does for the close box, in one burst.
    void CloseTogether(const std::vector<WindowId>& windows);
    // Gives the window the keyboard focus and types the key (an X key symbol such as XK_s) with
    // Ctrl held, through the XTEST extension, as a keyboard would. FALSE when the server has no
    // such extension.
    bool PressCtrlKey(WindowId window, unsigned long keySymbol);

private:
    qint64 PidOf(WindowId window);

    QProcess m_server;
    QString m_name;
    _XDisplay* m_display = nullptr;
    std::string m_why;
    unsigned long m_pidAtom = 0;
    unsigned long m_protocolsAtom = 0;
    unsigned long m_deleteAtom = 0;
    std::map<WindowId, qint64> m_mapped;  // windows mapped so far, by the process that owns them
};
