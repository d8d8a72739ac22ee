// quarvel-bare-qt-window: the least a Qt Widgets program does to show a window, an empty
// one. tools/measure_startup.sh starts it beside Quarvel to show what the toolkit itself
// costs.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare Qt window"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
