// The program in a German session (LANG=de_DE.UTF-8), started through the layer's real
// entry as its main starts it: the system's dialogs speak the user's language, as they do
// on the desktop the program was made for, while every text of the program's own resources
// stays as written. Qt reads the language from the environment, so no system locale needs
// to be generated for this.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "calc/calc_error.h"
#include "layer/afx_ids.h"
#include "layer/frame_wnd.h"
#include "layer/view.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/quarvel_app.h"
#include "tests/support/modal_driver.h"
#include "tests/support/profile_env.h"

namespace {

// What the session showed, gathered while the program ran.
struct Seen {
    QString openTitle;
    QStringList openButtons;
    QStringList openLabels;
    QString errorTitle;
    QString errorText;
    QStringList errorButtons;
    QStringList menuTexts;
    QStringList formTexts;
    QStringList statusTexts;
    bool dialogsDone = false;
};

QStringList ButtonTexts(QWidget* dialog) {
    QStringList texts;
    for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty()) {
            texts << button->text().remove('&');
        }
    }
    texts.sort();
    return texts;
}

QStringList LabelTexts(QWidget* widget) {
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty()) {
            texts << label->text().remove('&');
        }
    }
    texts.sort();
    return texts;
}

QMainWindow* MainWindow() {
    return qobject_cast<QMainWindow*>(theApp.m_pMainWnd->m_hWnd);
}

QWidget* FormControl(int id) {
    CView* view = dynamic_cast<CFrameWnd*>(theApp.m_pMainWnd)->GetActiveView();
    return view->GetDlgItem(id)->m_hWnd;
}

// Runs once the program's message loop runs: opens the Open dialog and an ERROR box, reads
// them and the main window, and closes the main window, which ends the program.
void DriveSession(Seen* seen) {
    QMainWindow* window = MainWindow();
    for (const QAction* menu : window->menuBar()->actions()) {
        seen->menuTexts << menu->text();
        for (const QAction* item : menu->menu()->actions()) {
            if (!item->isSeparator()) {
                seen->menuTexts << item->text();
            }
        }
    }
    for (const QWidget* control : window->centralWidget()->findChildren<QWidget*>()) {
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            seen->formTexts << label->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            seen->formTexts << button->text();
        } else if (const auto* group = qobject_cast<const QGroupBox*>(control)) {
            seen->formTexts << group->title();
        }
    }
    seen->formTexts.sort();
    seen->statusTexts = LabelTexts(window->statusBar());

    ModalDriver open({[seen](QWidget* dialog) {
        seen->openTitle = dialog->windowTitle();
        seen->openButtons = ButtonTexts(dialog->findChild<QDialogButtonBox*>());
        seen->openLabels = LabelTexts(dialog);
        qobject_cast<QDialog*>(dialog)->reject();
    }});
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_OPEN);

    // OTHER with a rate of 0: "Calculate CDV" answers with the ERROR box.
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
    auto* baud = qobject_cast<QComboBox*>(FormControl(IDC_COMBO_BAUD));
    baud->showPopup();
    QAbstractItemView* list = baud->view();
    (void)QTest::qWaitForWindowExposed(list->window());
    const QModelIndex other = list->model()->index(baud->count() - 1, 0);
    list->scrollTo(other);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualRect(other).center());
    ModalDriver error({[seen](QWidget* box) {
        seen->errorTitle = box->windowTitle();
        seen->errorText = qobject_cast<QMessageBox*>(box)->text();
        seen->errorButtons = ButtonTexts(box);
        box->close();
    }});
    QTest::mouseClick(FormControl(IDC_BUTTON_CALC_CDV), Qt::LeftButton);

    seen->dialogsDone = QTest::qWaitFor([&] { return open.AllDone() && error.AllDone(); });
    theApp.m_pMainWnd->SendMessage(WM_CLOSE);
}

Seen* g_seen = nullptr;

void BookSessionDriver() {
    QTimer::singleShot(0, [] { DriveSession(g_seen); });
}

TEST(GermanSession, QtDialogsSpeakGermanAndTheProgramsOwnTextsStayAsWritten) {
    setenv("LANG", "de_DE.UTF-8", 1);
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        unsetenv(name);
    }
    const ScopedConfigHome home;
    Seen seen;
    g_seen = &seen;
    // The driver is booked as the program's Qt application comes to exist, inside the entry.
    qAddPreRoutine(BookSessionDriver);
    static char name[] = "quarvel";
    static char* argv[] = {name, nullptr};
    AfxSetResources(QuarvelResources());
    ASSERT_EQ(AfxWinMain(1, argv), 0);

    ASSERT_TRUE(seen.dialogsDone);
    // Qt's Open dialog: its buttons and labels in German; the title and the filter are the
    // program's own.
    EXPECT_EQ(seen.openTitle, "Open");
    EXPECT_TRUE(seen.openButtons.contains("Öffnen")) << seen.openButtons.join('|').toStdString();
    EXPECT_TRUE(seen.openButtons.contains("Abbrechen")) << seen.openButtons.join('|').toStdString();
    EXPECT_TRUE(seen.openLabels.contains("Dateiname:")) << seen.openLabels.join('|').toStdString();

    EXPECT_EQ(seen.errorTitle, "ERROR");
    EXPECT_EQ(seen.errorText.toStdString(),
              quarvel::ErrorMessageText(quarvel::CalcError::BaudRateZero));
    EXPECT_EQ(seen.errorButtons, QStringList{"OK"});

    // Joined into one text, so that a difference shows readably.
    const auto all = [](const QStringList& texts) { return texts.join(" | ").toStdString(); };
    EXPECT_EQ(all(seen.menuTexts),
              "&File | &New\tCtrl+N | &Open...\tCtrl+O | &Save\tCtrl+S | Save &As... | "
              "&Print...\tCtrl+P | Print Pre&view | P&rint Setup... | Recent File | E&xit | "
              "&Edit | &Undo\tCtrl+Z | Cu&t\tCtrl+X | &Copy\tCtrl+C | &Paste\tCtrl+V | "
              "&View | &Toolbar | &Status Bar | &Help | &About Quarvel...");
    EXPECT_EQ(all(seen.formTexts),
              "BCR value (HEX) : | Baud Rate : | CDV (HEX) : | Calculate Baud Rate | "
              "Calculate CDV | Fixed Baud Rate : | Input Clock : | MMCRH value (HEX) : | "
              "Other MMCRH value | RCDV and TCDV (from MMCRH) : | x1 | x16 | x32 | x8");
    EXPECT_TRUE(seen.statusTexts.contains("Ready")) << all(seen.statusTexts);
}

}  // namespace
