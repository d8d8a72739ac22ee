// The test build of the program (quarvel-autoclose) runs unattended: every modal box is
// closed as its close box would close it, and then the main window the same way once
// the message loop runs; each is first reported on standard error as
//   autoclose: box "<title>" "<text>"
//   autoclose: window "<title>" shown|hidden
// Linked into the program's own main as an object of its own, it starts with the Qt
// application; the installed program has none of it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "layer/app.h"

namespace {

constexpr int kPollMs = 20;

void Report(const char* kind, const QString& title, const QString& detail) {
    std::fprintf(stderr, "autoclose: %s \"%s\" %s\n", kind, title.toUtf8().constData(),
                 detail.toUtf8().constData());
    std::fflush(stderr);
}

void StartAutoClose() {
    auto* timer = new QTimer(qApp);
    // Timers run only inside an event loop: a modal box's, or the program's own.
    QObject::connect(timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            const auto* box = qobject_cast<QMessageBox*>(modal);
            Report("box", modal->windowTitle(), "\"" + (box != nullptr ? box->text() : "") + "\"");
            modal->close();
            return;
        }
        static bool mainClosed = false;
        CWnd* main = AfxGetMainWnd();
        if (!mainClosed && main != nullptr && main->m_hWnd != nullptr) {
            mainClosed = true;
            Report("window", main->m_hWnd->windowTitle(),
                   main->m_hWnd->isVisible() ? "shown" : "hidden");
            main->m_hWnd->close();
        }
    });
    timer->start(kPollMs);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(StartAutoClose)
