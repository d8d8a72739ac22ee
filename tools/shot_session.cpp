/*
 * Starts the program's own application object in the tool's process and drives it. ShotSettings, a
 * private base, is built before the QApplication member, so XDG_CONFIG_HOME already points at its
 * temporary folder when Qt starts. StartApplication must run before FormControl, which reaches the
 * form through the main window it creates. The destructor closes that window only when the start
 * succeeded.
 */
#include "tools/shot_session.h"

#include <QElapsedTimer>
#include <QThread>
#include <QWidget>
#include <cstdio>

#include "layer/afx_messages.h"
#include "layer/app.h"
#include "layer/frame_wnd.h"
#include "layer/resources.h"
#include "layer/view.h"
#include "res/resources.h"
#include "shell/quarvel_app.h"

void Settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    // A do-while, so even zero milliseconds handles pending events once; each pass gives Qt up to
    // 20 ms, then sleeps 10 ms.
    do {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    } while (timer.elapsed() < milliseconds);
}

ShotSettings::ShotSettings() {
    qputenv("XDG_CONFIG_HOME", settingsFolder.path().toUtf8());
}

ShotSession::ShotSession(int& argc, char** argv, const char* tool)
    : m_tool(tool), m_app(argc, argv), m_programArgs{argv[0], nullptr} {}

ShotSession::~ShotSession() {
    if (m_started) {
        theApp.m_pMainWnd->SendMessage(WM_CLOSE);
        theApp.ExitInstance();
    }
}

QWidget* ShotSession::StartApplication() {
    AfxSetResources(QuarvelResources());
    AfxInitAppNames(&theApp, 1, m_programArgs);
    if (!theApp.InitInstance() || theApp.m_pMainWnd == nullptr) {
        std::fprintf(stderr, "%s: the application did not start\n", m_tool);
        return nullptr;
    }
    m_started = true;
    return theApp.m_pMainWnd->m_hWnd;
}

QWidget* ShotSession::FormControl(int id) {
    auto* frame = dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd);
    return frame->GetActiveView()->GetDlgItem(id)->m_hWnd;
}

bool ShotSession::Save(const QPixmap& picture, const QDir& folder, const char* name) const {
    const QString path = folder.filePath(name);
    if (!picture.save(path, "PNG")) {
        std::fprintf(stderr, "%s: cannot write %s\n", m_tool, qPrintable(path));
        return false;
    }
    std::printf("%s: %dx%d\n", qPrintable(path), picture.width(), picture.height());
    return true;
}
