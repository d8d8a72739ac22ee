// The real application object started in the test's own process, as the program's main
// starts it, and stopped again: for tests that drive the whole window. A test suite that
// keeps one application for all its tests holds a QuarvelInProcess:
//
//   static void SetUpTestSuite() {
//       s_quarvel = new QuarvelInProcess;  // its own settings and current folder
//       ASSERT_TRUE(s_quarvel->Start());
//   }
//   static void TearDownTestSuite() { delete s_quarvel; }
#pragma once

#include <QDir>
#include <QMainWindow>
#include <QString>
#include <QTemporaryDir>
#include <utility>

#include "res/resources.h"
#include "shell/quarvel_app.h"
#include "tests/support/profile_env.h"

// Runs InitInstance as the program would; TRUE when the main window is up.
inline BOOL StartQuarvelInProcess() {
    static char name[] = "/usr/bin/quarvel";
    static char* argv[] = {name, nullptr};
    AfxSetResources(QuarvelResources());
    AfxInitAppNames(&theApp, 1, argv);
    return theApp.InitInstance();
}

// The main window goes without ending a later test's modal loop: the application
// lets go of it first.
inline void StopQuarvelInProcess() {
    if (CWnd* main = std::exchange(theApp.m_pMainWnd, nullptr)) {
        main->DestroyWindow();
    }
}

// The main window's widget; null while there is none.
inline QMainWindow* QuarvelMainWindow() {
    return theApp.m_pMainWnd != nullptr ? qobject_cast<QMainWindow*>(theApp.m_pMainWnd->m_hWnd)
                                        : nullptr;
}

// The application with a settings folder and a folder for the test's files, both fresh; the
// files folder is the current folder while this lives, so that its files show by their names.
class QuarvelInProcess {
public:
    QuarvelInProcess() : m_previousFolder(QDir::currentPath()) { QDir::setCurrent(m_files.path()); }
    ~QuarvelInProcess() {
        StopQuarvelInProcess();
        QDir::setCurrent(m_previousFolder);
    }
    QuarvelInProcess(const QuarvelInProcess&) = delete;
    QuarvelInProcess& operator=(const QuarvelInProcess&) = delete;

    BOOL Start() { return StartQuarvelInProcess(); }
    const ScopedConfigHome& Home() const { return m_home; }
    QString FilePath(const QString& name) const { return m_files.filePath(name); }

private:
    ScopedConfigHome m_home;
    QTemporaryDir m_files;
    QString m_previousFolder;
};
