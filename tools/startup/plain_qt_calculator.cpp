// quarvel-plain-qt: Quarvel's main window written the way a Qt program is usually written,
// straight on Qt Widgets without the framework layer: the same menus, toolbar, 21 form
// controls at the same places, status bar, settings and language files. It calculates
// nothing. tools/measure_startup.sh starts it beside Quarvel, so that the difference between
// the two is what the framework layer costs.
#include <QAction>
#include <QApplication>
#include <QBitmap>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QTranslator>

#include "shell/registry_key.h"

namespace {

struct MenuEntry {
    const char* text;  // nullptr for a separator
    bool enabled;
};

const MenuEntry kFileMenu[] = {
    {"&New\tCtrl+N", true},   {"&Open...\tCtrl+O", true},
    {"&Save\tCtrl+S", true},  {"Save &As...", true},
    {nullptr, true},          {"&Print...\tCtrl+P", true},
    {"Print Pre&view", true}, {"P&rint Setup...", true},
    {nullptr, true},          {"Recent File", false},
    {nullptr, true},          {"E&xit", true},
};
const MenuEntry kEditMenu[] = {
    {"&Undo\tCtrl+Z", false}, {nullptr, true},           {"Cu&t\tCtrl+X", false},
    {"&Copy\tCtrl+C", false}, {"&Paste\tCtrl+V", false},
};
const MenuEntry kViewMenu[] = {{"&Toolbar", true}, {"&Status Bar", true}};
const MenuEntry kHelpMenu[] = {{"&About Quarvel...", true}};

// Builds one top-level menu from a table; N comes from the array, so a table of any length needs
// no count.
template <std::size_t N>
void AddMenu(QMenuBar* bar, const char* title, const MenuEntry (&entries)[N]) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(title));
    for (const MenuEntry& entry : entries) {
        if (entry.text == nullptr) {
            menu->addSeparator();
        } else {
            menu->addAction(QString::fromLatin1(entry.text))->setEnabled(entry.enabled);
        }
    }
}

// The toolbar's eight pictures, 16 x 15 pixels each, side by side in one bitmap; -1 marks
// a separator.
void AddToolBar(QMainWindow* window) {
    QPixmap strip(QStringLiteral(":/toolbar_128.bmp"));
    // Pixels of the button-face grey become transparent, so the icons show on any toolbar
    // background.
    strip.setMask(strip.createMaskFromColor(QColor(192, 192, 192)));  // the button face
    // Tips and enabling are chosen by picture number, not by position, so the separators shift
    // nothing: the 6 after the second separator copies the strip from x = 96 and takes the tip
    // "Print".
    const int images[] = {0, 1, 2, -1, 3, 4, 5, -1, 6, -1, 7};
    const char* tips[] = {"New", "Open", "Save", "Cut", "Copy", "Paste", "Print", "About"};
    QToolBar* bar = window->addToolBar(QStringLiteral("Standard"));
    bar->setIconSize(QSize(16, 15));
    for (int image : images) {
        if (image < 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QIcon(strip.copy(image * 16, 0, 16, 15)),
                                         QString::fromLatin1(tips[image]));
        // Pictures 3, 4 and 5, Cut, Copy and Paste, start disabled; the other five are enabled.
        action->setEnabled(image < 3 || image > 5);
    }
}

// One row of the form: kind picks the widget class and text is its initial text or title; combo
// rows get their items in MakeForm.
struct Control {
    enum Kind { Combo, Label, Group, Radio, Edit, Button } kind;
    int x, y, width, height;  // dialog units
    const char* text;
};

// Table order matters: MakeForm counts combos and edits as it goes, so the first Combo gets the
// clock names and the second Edit starts disabled.
const Control kControls[] = {
    {Control::Combo, 13, 73, 81, 56, ""},
    {Control::Label, 13, 39, 72, 8, "Input Clock :"},
    {Control::Group, 99, 38, 125, 108, "RCDV and TCDV (from MMCRH) :"},
    {Control::Radio, 107, 59, 29, 12, "x1"},
    {Control::Radio, 107, 74, 29, 12, "x8"},
    {Control::Radio, 107, 89, 29, 12, "x16"},
    {Control::Radio, 107, 104, 29, 12, "x32"},
    {Control::Radio, 107, 119, 105, 12, "Other MMCRH value"},
    {Control::Edit, 13, 53, 83, 12, "3686400"},
    {Control::Edit, 139, 75, 79, 12, ""},
    {Control::Label, 120, 218, 40, 10, "CDV (HEX) :"},
    {Control::Combo, 15, 150, 77, 65, ""},
    {Control::Label, 14, 219, 39, 9, "Baud Rate :"},
    {Control::Label, 139, 64, 77, 9, "MMCRH value (HEX) :"},
    {Control::Edit, 161, 217, 37, 12, ""},
    {Control::Button, 11, 0, 92, 24, "Calculate CDV"},
    {Control::Button, 115, 0, 92, 24, "Calculate Baud Rate"},
    {Control::Edit, 54, 217, 56, 12, ""},
    {Control::Label, 99, 199, 61, 9, "BCR value (HEX) :"},
    {Control::Edit, 162, 196, 56, 12, ""},
    {Control::Label, 16, 140, 69, 9, "Fixed Baud Rate :"},
};

QWidget* MakeForm() {
    auto* form = new QWidget;
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    form->setFont(font);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Dividing by 26 gives twice the average letter width, so adding 1 and halving rounds it: 312
    // pixels gives 312 / 26 = 12 and (12 + 1) / 2 = 6, four horizontal dialog units.
    const int unitX = (letters / 26 + 1) / 2;
    const int unitY = metrics.height();
    const auto place = [&](QWidget* widget, const Control& c) {
        // Integer scaling from dialog units: with unitX 6 and unitY 13, x 13 becomes 13 * 6 / 4 =
        // 19 and y 73 becomes 73 * 13 / 8 = 118 pixels.
        widget->setGeometry(c.x * unitX / 4, c.y * unitY / 8, c.width * unitX / 4,
                            c.height * unitY / 8);
    };
    int combos = 0;
    int edits = 0;
    for (const Control& c : kControls) {
        const QString text = QString::fromLatin1(c.text);
        QWidget* widget = nullptr;
        switch (c.kind) {
            case Control::Combo: {
                auto* combo = new QComboBox(form);
                combo->setEditable(true);
                // The counter is read before it is raised, so only the first Combo row in table
                // order gets the clock names.
                if (combos++ == 0) {
                    combo->addItems({"BCLK_in", "TCLK", "SCLK0", "other clock"});
                    combo->setCurrentIndex(0);
                } else {
                    combo->addItems({"2400", "4800", "9600", "19200", "38400", "57600", "115200",
                                     "230400", "460800", "921600", "OTHER"});
                    combo->setCurrentIndex(6);
                }
                // The template's height holds the dropped-down list; the box is one line.
                combo->setGeometry(c.x * unitX / 4, c.y * unitY / 8, c.width * unitX / 4,
                                   combo->sizeHint().height());
                // Skips the common place() at the loop's end, which would put back the table's
                // list height.
                continue;
            }
            case Control::Label:
                widget = new QLabel(text, form);
                break;
            case Control::Group:
                widget = new QGroupBox(text, form);
                break;
            case Control::Radio: {
                auto* radio = new QRadioButton(text, form);
                // Only the "x8" button starts checked; the radios share the form as parent, so Qt
                // keeps them exclusive.
                radio->setChecked(text == QLatin1String("x8"));
                widget = radio;
                break;
            }
            case Control::Edit: {
                auto* edit = new QLineEdit(text, form);
                // edits counts Edit rows in table order, so the one at x 139, y 75 is disabled;
                // moving rows in kControls moves which field that is.
                edit->setEnabled(edits++ != 1);  // MMCRH waits for "Other MMCRH value"
                widget = edit;
                break;
            }
            case Control::Button:
                widget = new QPushButton(text, form);
                break;
        }
        place(widget, c);
    }
    // The form's size is fixed at 250 x 237 dialog units, 375 x 385 pixels with unitX 6 and unitY
    // 13.
    form->setFixedSize(250 * unitX / 4, 237 * unitY / 8);
    return form;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator translator;
    // Loads Qt's own messages for the system locale, a qtbase_ file for the locale name in Qt's
    // translation folder; when none is found nothing is installed and Qt's texts stay in English.
    if (translator.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator);
    }
    // Organization kQuarvelRegistryKey and application "Quarvel" select the settings; reading the
    // first recent-file entry makes startup include loading them.
    QSettings settings(QString::fromLatin1(kQuarvelRegistryKey), QStringLiteral("Quarvel"));
    const QString recent = settings.value(QStringLiteral("Recent File List/File1")).toString();

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Untitled - Quarvel"));
    AddMenu(window.menuBar(), "&File", kFileMenu);
    AddMenu(window.menuBar(), "&Edit", kEditMenu);
    AddMenu(window.menuBar(), "&View", kViewMenu);
    AddMenu(window.menuBar(), "&Help", kHelpMenu);
    AddToolBar(&window);
    window.statusBar()->showMessage(QStringLiteral("Ready"));
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* pane = new QLabel(QString::fromLatin1(indicator));
        // The width is fixed from the indicator's text before it is cleared, so the pane keeps its
        // room while empty.
        pane->setMinimumWidth(pane->sizeHint().width());
        pane->clear();  // shown only while the lock key is on
        window.statusBar()->addPermanentWidget(pane);
    }
    // The window opens just large enough for the whole form.
    auto* scroll = new QScrollArea;
    QWidget* form = MakeForm();
    scroll->setWidget(form);
    window.setCentralWidget(scroll);
    // frameWidth is one side of the scroll area's border; doubled it covers both sides.
    const int frame = 2 * scroll->frameWidth();
    scroll->setMinimumSize(form->width() + frame, form->height() + frame);
    window.adjustSize();
    // With the window already sized around the form, the minimum is dropped so the window can be
    // shrunk and the form scrolled.
    scroll->setMinimumSize(0, 0);
    window.show();
    return QApplication::exec();
}
