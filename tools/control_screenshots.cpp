// quarvel-control-shots FOLDER: pictures of the window's lists and toolbar for
// docs/window-program.md, made without a display (run it with QT_QPA_PLATFORM=offscreen):
//   lists-dropped.png     the main window twice, side by side: the clock-source list
//                         dropped down, then the fixed-baud-rate list
//   toolbar-wrapped.png   the toolbar dragged off the window by its gripper and its right
//                         edge dragged in, its buttons wrapped into rows
// The application starts in this process as the program starts it, and the mouse drags
// and clicks are real events; its settings go to a temporary folder.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <QToolBar>
#include <cstdio>

#include "form/quarvel_view.h"
#include "layer/frame_wnd.h"
#include "res/resources.h"
#include "shell/quarvel_app.h"
#include "tools/shot_session.h"

namespace {

QWidget* Control(int id) {
    return ShotSession::FormControl(id);
}

// The window with a popup over it where the popup shows, on a plain background where the
// popup reaches past the window.
QPixmap WithPopup(QWidget* window, QWidget* popup) {
    const QPixmap main = window->grab();
    const QPixmap over = popup->grab();
    const QPoint at = popup->mapToGlobal(QPoint()) - window->mapToGlobal(QPoint());
    const QRect area = QRect(QPoint(), main.size()).united(QRect(at, over.size()));
    QPixmap picture(area.size());
    picture.fill(QColor(96, 108, 120));
    QPainter painter(&picture);
    painter.drawPixmap(-area.topLeft(), main);
    painter.drawPixmap(at - area.topLeft(), over);
    return picture;
}

// The list dropped down by a click on its arrow.
QPixmap Dropped(QWidget* window, int comboId) {
    auto* combo = qobject_cast<QComboBox*>(Control(comboId));
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier,
                      QPoint(combo->width() - 4, combo->height() / 2));
    QWidget* popup = combo->view()->window();
    (void)QTest::qWaitForWindowExposed(popup);
    QTest::qWait(100);
    const QPixmap picture = WithPopup(window, popup);
    combo->hidePopup();
    return picture;
}

QPixmap SideBySide(const QPixmap& left, const QPixmap& right) {
    constexpr int kGap = 16;
    QPixmap picture(left.width() + kGap + right.width(), std::max(left.height(), right.height()));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, left);
    painter.drawPixmap(left.width() + kGap, 0, right);
    return picture;
}

// Drags with the left button held, in steps, from one point of a widget to another (the
// widget may move under the mouse).
void Drag(QWidget* widget, QPoint from, QPoint to) {
    const QPoint start = widget->mapToGlobal(from);
    const QPoint end = widget->mapToGlobal(to);
    QTest::mouseMove(widget, from);
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(widget, widget->mapFromGlobal(start + (end - start) * step / 10));
    }
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, widget->mapFromGlobal(end));
}

QPixmap WrappedToolBar(QWidget* window) {
    auto* bar = window->findChild<QToolBar*>();
    // Off the window by the gripper, leaving the bar's row first.
    const QPoint grip(6, bar->height() / 2);
    Drag(bar, grip,
         bar->mapFromGlobal(
             window->mapToGlobal(QPoint(window->width() + 60, window->height() / 2))));
    QTest::qWait(100);
    // The right edge in to half the bar's width.
    Drag(bar, QPoint(bar->width() - 1, bar->height() / 2),
         QPoint(bar->width() / 2, bar->height() / 2));
    QTest::qWait(100);
    QPixmap picture(bar->size() + QSize(32, 32));
    picture.fill(QColor(96, 108, 120));
    QPainter painter(&picture);
    painter.drawPixmap(16, 16, bar->grab());
    return picture;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: quarvel-control-shots FOLDER\n");
        return 2;
    }
    ShotSession session(argc, argv, "quarvel-control-shots");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QWidget* window = session.StartApplication();
    if (window == nullptr) {
        return 1;
    }
    (void)QTest::qWaitForWindowExposed(window);
    QTest::qWait(300);

    bool saved =
        session.Save(SideBySide(Dropped(window, IDC_COMBO_CLOCK), Dropped(window, IDC_COMBO_BAUD)),
                     folder, "lists-dropped.png");
    saved = session.Save(WrappedToolBar(window), folder, "toolbar-wrapped.png") && saved;
    return saved ? 0 : 1;
}
