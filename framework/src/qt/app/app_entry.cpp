// The application on Qt: the program's entry, the application's names, and the message
// loop with its idle processing.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

#include "app/qt_translations.h"
#include "layer/afx_ids.h"
#include "layer/app.h"
#include "layer/resources.h"
#include "platform/end_signals.h"
#include "platform/font_config_preload.h"
#include "windows/window_class.h"

int CWinThread::Run() {
    // Idle processing: whenever the queue has emptied, before the loop waits.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    bool inIdle = false;
    QMetaObject::Connection idle;
    if (dispatcher != nullptr) {
        idle = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock,
                                [this, &inIdle]() {
                                    if (inIdle) {
                                        return;
                                    }
                                    inIdle = true;
                                    for (LONG n = 0; OnIdle(n) && n < 16; ++n) {
                                    }
                                    inIdle = false;
                                });
    }
    const int code = QApplication::exec();
    QObject::disconnect(idle);
    return code;
}

void AfxPostQuitMessage(int nExitCode) {
    QMetaObject::invokeMethod(
        qApp, [nExitCode]() { QCoreApplication::exit(nExitCode); }, Qt::QueuedConnection);
}

void AfxInitAppNames(CWinApp* pApp, int argc, char** argv) {
    if (pApp == nullptr) {
        return;
    }
    pApp->m_argc = argc;
    pApp->m_argv = argv;
    const QString exe =
        argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName() : QString("app");
    pApp->m_strExeName = CString(exe.toStdString());
    if (!pApp->m_bNameGiven) {
        CString title;
        pApp->m_strAppName = title.LoadString(AFX_IDS_APP_TITLE) ? title : pApp->m_strExeName;
    }
    // Until SetRegistryKey the profile is an INI file named after the executable.
    pApp->m_strProfileName = pApp->m_strExeName + ".INI";
    QCoreApplication::setApplicationName(AfxQString(pApp->m_strAppName));
    if (const VersionInfo* version = AfxGetResources().version) {
        QCoreApplication::setApplicationVersion(QString("%1.%2.%3.%4")
                                                    .arg(version->productVersion[0])
                                                    .arg(version->productVersion[1])
                                                    .arg(version->productVersion[2])
                                                    .arg(version->productVersion[3]));
    }
}

void AfxSetDesktopFileName(LPCTSTR lpszName) {
    QGuiApplication::setDesktopFileName(QString::fromUtf8(lpszName));
}

int AfxWinMain(int argc, char** argv) {
    // First, so that a signal at any later moment ends the program as Exit does.
    AfxEndSignals endSignals;
    AfxFontConfigPreload fontConfig;
    QApplication qtApp(argc, argv);
    // Declared after qtApp, so it runs before qtApp is destroyed, on every way out.
    const auto fontConfigDone = qScopeGuard([&fontConfig]() { fontConfig.Finish(); });
    endSignals.WatchFromLoop();
    AfxInstallQtTranslations();
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return 1;
    }
    AfxInitAppNames(app, argc, argv);
    int code = 0;
    if (app->InitInstance()) {
        // A signal during start-up may have ended a box's loop already; the program's own loop
        // would not notice that.
        if (endSignals.Received() == 0) {
            code = app->Run();
        }
    } else if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) {
        app->m_pMainWnd->DestroyWindow();
    }
    const int exitCode = app->ExitInstance();
    endSignals.EndBySignal();
    return code != 0 ? code : exitCode;
}
