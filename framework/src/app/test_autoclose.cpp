/*
 * Installs, when the test variable is set, a 20 ms timer that closes whatever holds up an
 * unattended run: first any modal widget, otherwise the main window, reporting each one just
 * before closing it.
 */
#include "app/test_autoclose.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "layer/app.h"

namespace {

void Report(const char* kind, const QString& title, const QString& detail) {
    std::fprintf(stderr, "autoclose: %s \"%s\" %s\n", kind, title.toUtf8().constData(),
                 detail.toUtf8().constData());
    std::fflush(stderr);
}

}  // namespace

void AfxStartTestAutoClose() {
    if (qEnvironmentVariableIsEmpty("QUARVEL_TEST_AUTOCLOSE")) {
        return;
    }
    // Parented to qApp, so the timer lives as long as the application and is not deleted here.
    auto* timer = new QTimer(qApp);
    // Timers run only inside an event loop: a modal box's, or the program's own.
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            // A modal that is not a message box is reported with an empty text.
            Report("box", modal->windowTitle(), "\"" + (box != nullptr ? box->text() : "") + "\"");
            modal->close();
            return;
        }
        // Static, so the main window is closed at most once per process even if it stays open.
        static bool mainClosed = false;
        CWnd* main = AfxGetMainWnd();
        if (!mainClosed && main != nullptr && main->m_hWnd != nullptr) {
            mainClosed = true;
            Report("window", main->m_hWnd->windowTitle(),
                   main->m_hWnd->isVisible() ? "shown" : "hidden");
            main->m_hWnd->close();
        }
    });
    timer->start(20);
}
