// The X server's own pointer, moved and pressed through the XTest extension, for tests that run
// in a real X session (tests/support/x_session.sh). The events take the way a user's mouse
// sends them: through the server, its grabs and the window manager, to whichever window is
// under the pointer. Each act waits until the Qt application in this process has been handed
// the event, so a drag goes at the pace the program follows.
//
//   RealPointer pointer;
//   ASSERT_TRUE(pointer.Available()) << pointer.Why();
//   pointer.Drag(bar->mapToGlobal(grip), frame->mapToGlobal(QPoint(3, 200)));
#pragma once

#include <QObject>
#include <QPoint>
#include <string>

struct _XDisplay;

class RealPointer : public QObject {
public:
    RealPointer();
    ~RealPointer() override;
    RealPointer(const RealPointer&) = delete;
    RealPointer& operator=(const RealPointer&) = delete;

    // FALSE on a display without XTest, or without one at all; Why() says which.
    bool Available() const { return m_why.empty(); }
    const std::string& Why() const { return m_why; }

    // Screen coordinates, as Qt's global ones (the X session has no scaling).
    void MoveTo(QPoint global);
    void Press();
    void Release();
    // With the left button held, from `from` through each of `via` to `to`, in small steps.
    void Drag(QPoint from, std::initializer_list<QPoint> via, QPoint to);
    void Drag(QPoint from, QPoint to) { Drag(from, {}, to); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs the application's events until it has been handed a mouse event of `type` at
    // `global`: TRUE when it has.
    bool AwaitMouse(int type, QPoint global);
    void StepTo(QPoint global);

    _XDisplay* m_display = nullptr;
    std::string m_why;
    QPoint m_at;
    int m_lastType = 0;
    QPoint m_lastGlobal;
};
