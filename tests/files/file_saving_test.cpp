// Save and Save As through the commands, the real file dialog and real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

#include "layer/afx_ids.h"
#include "test_window.h"
#include "tests/support/modal_driver.h"

namespace {

// Gives "<unreadable>" for a file that can't be opened, so a missing file never equals the empty
// QByteArray that a save is expected to leave.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Truncates any existing file. A failed ASSERT_TRUE here only ends this helper, and the caller
// goes on.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Includes hidden entries, sorted by name, so a leftover hidden file shows up when two listings
// are compared.
QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Permission bits do not stop root, who runs CI: tests that need a refusal use
// something that stops everyone.
bool PermissionsStopUs() {
    // An effective user id of 0 is root. Any other user is held back by the chmod modes used
    // below.
    return ::geteuid() != 0;
}

// Each test gets its own temporary folder, made the working directory so that relative paths
// resolve inside it.
class FileSaving : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
    }
    // Joins a UTF-8 name onto the temporary folder. For example, Path("settings") is
    // "<folder>/settings".
    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    QTemporaryDir m_dir;
    // Declared after m_dir, so the window is destroyed before the folder is removed.
    TestWindow m_window;
};

TEST_F(FileSaving, SaveOnANewDocumentAsksWhereProposingTheTitleAndAddsNoExtension) {
    m_window.m_view->m_edit->setText("12345");
    QString proposed;
    QString filter;
    // ModalDriver takes one step for each modal window it expects, in order. This single step
    // records the proposed name and filter, then types a full path.
    ModalDriver driver({[&](QWidget* dialog) {
        proposed = ProposedFileName(dialog);
        filter = qobject_cast<QFileDialog*>(dialog)->selectedNameFilter();
        EnterFileName(dialog, Path("settings"));
    }});
    m_window.Command(ID_FILE_SAVE);
    ASSERT_TRUE(driver.AllDone());
    EXPECT_EQ(driver.Titles(), std::vector<std::string>{"Save As"});
    EXPECT_EQ(QFileInfo(proposed).fileName(), "Untitled");  // in the folder last used
    EXPECT_EQ(filter, "All Files (*.*)");
    // Saved under the typed name, empty, and only that file is there.
    EXPECT_EQ(Listing(m_dir.path()), QStringList{"settings"});
    EXPECT_EQ(Contents(Path("settings")), QByteArray());
    EXPECT_EQ(m_window.m_doc.GetPathName().str(), Path("settings").toStdString());
    EXPECT_EQ(m_window.Caption(), "settings - Test");
    EXPECT_FALSE(m_window.m_doc.IsModified());
    EXPECT_EQ(m_window.m_view->m_edit->text(), "12345");  // the form is not touched
}

TEST_F(FileSaving, SaveAsAsksBeforeReplacingAndThenLeavesZeroBytes) {
    Write(Path("old.txt"), "some text that was here\n");
    // Three windows in turn: the file dialog, the replace question answered No, and the dialog
    // shown again, which is cancelled.
    ModalDriver declined({[&](QWidget* dialog) { EnterFileName(dialog, Path("old.txt")); },
                          [&](QWidget* question) { PressButton(question, "&No"); },
                          [&](QWidget* dialog) { PressButton(dialog, "Cancel"); }});
    m_window.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(declined.AllDone());
    EXPECT_EQ(Contents(Path("old.txt")), "some text that was here\n");
    // Declining leaves the document without a path.
    EXPECT_TRUE(m_window.m_doc.GetPathName().IsEmpty());

    // Yes lets the save replace old.txt. The document stores no bytes, so the file ends up empty.
    ModalDriver accepted({[&](QWidget* dialog) { EnterFileName(dialog, Path("old.txt")); },
                          [&](QWidget* question) { PressButton(question, "&Yes"); }});
    m_window.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(accepted.AllDone());
    EXPECT_EQ(Contents(Path("old.txt")), QByteArray());
    EXPECT_EQ(Listing(m_dir.path()), QStringList{"old.txt"});
    EXPECT_EQ(m_window.Caption(), "old.txt - Test");
}

TEST_F(FileSaving, SaveWritesInPlaceWithoutADialog) {
    Write(Path("doc"), "x");
    // Gives the document an existing file, so that Save has a path to write to.
    m_window.m_doc.SetPathName(Path("doc").toUtf8().constData(), FALSE);
    // An empty step list: Save must write without raising any modal window.
    ModalDriver none({});
    m_window.Command(ID_FILE_SAVE);
    EXPECT_EQ(Contents(Path("doc")), QByteArray());
    // Exactly one store pass through the document's serialization.
    EXPECT_EQ(m_window.m_doc.m_serializeStores, 1);
}

// A read-only or deleted file cannot be written in place: Save becomes Save As,
// proposing the full old path.
TEST_F(FileSaving, SaveOfAReadOnlyOrDeletedFileAsksWhereProposingTheOldPath) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> damage;
    };
    const Case cases[] = {
        {"read-only", [](const QString& path) { ::chmod(QFile::encodeName(path), 0444); }},
        {"deleted", [](const QString& path) { QFile::remove(path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(c.what);
        Write(path, "old");
        m_window.m_doc.SetPathName(path.toUtf8().constData(), FALSE);
        // The file is damaged after the path is set, so the document still holds the old path.
        c.damage(path);
        QString proposed;
        ModalDriver driver({[&](QWidget* dialog) {
            proposed = ProposedFileName(dialog);
            // Cancel, so that nothing is written and the path can be checked as unchanged.
            PressButton(dialog, "Cancel");
        }});
        m_window.Command(ID_FILE_SAVE);
        ASSERT_TRUE(driver.AllDone());
        EXPECT_EQ(driver.Titles(), std::vector<std::string>{"Save As"});
        EXPECT_EQ(proposed, path);
        EXPECT_EQ(m_window.m_doc.GetPathName().str(), path.toStdString());
    }
    // The read-only file still holds its bytes, because every case cancelled. The deleted one is
    // simply gone.
    EXPECT_EQ(Contents(Path("read-only")), "old");
}

TEST_F(FileSaving, SaveAsRefusesAFolderThatDoesNotExist) {
    // The dialog rejects a name in a missing subfolder. Its warning, also titled "Save As", is
    // closed with OK, and the dialog is then cancelled.
    ModalDriver driver({[&](QWidget* dialog) { EnterFileName(dialog, Path("missing/name")); },
                        [&](QWidget* warning) { PressButton(warning, "OK"); },
                        [&](QWidget* dialog) { PressButton(dialog, "Cancel"); }});
    m_window.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(driver.AllDone());
    EXPECT_EQ(driver.Titles(), (std::vector<std::string>{"Save As", "Save As", "Save As"}));
    // Nothing is created, not even the missing folder.
    EXPECT_TRUE(Listing(m_dir.path()).isEmpty());
}

// A save that fails shows the cause with the full path and leaves every file as it
// was: the old file keeps its bytes, and no other file appears or goes.
TEST_F(FileSaving, AFailedSaveNamesThePathAndLosesNothing) {
    struct Case {
        const char* what;
        const char* name;
        std::function<void(TestWindow&, const QString&)> provoke;
        bool viaSaveAs;  // the file is read-only, so Save asks where to; the same path
        const char* message;
    };
    // Each case makes the save of a "precious" file fail in its own way. The message is the one
    // the box must show.
    std::vector<Case> cases = {
        {"folder in place of the file", "doc",
         [](TestWindow&, const QString& path) {
             QFile::remove(path);
             // A folder takes the file's name, so the path exists but is not a regular file.
             QDir().mkdir(path);
         },
         false, "%1 is not a file that can be read or written."},
        {"read-only file replaced after asking", "readonly",
         [](TestWindow&, const QString& path) { ::chmod(QFile::encodeName(path), 0444); }, true,
         "Access to %1 was denied."},
        {"document fails while writing", "damaged",
         [](TestWindow& window, const QString&) { window.m_doc.m_failNextSerialize = true; }, false,
         "Failed to save document."},
    };
    // The locked-folder case is only added when chmod can stop writes.
    if (PermissionsStopUs()) {
        cases.push_back({"folder without write permission", "locked/doc",
                         [](TestWindow&, const QString& path) {
                             ::chmod(QFile::encodeName(QFileInfo(path).absolutePath()), 0555);
                         },
                         false, "Access to %1 was denied."});
    } else {
        std::printf(
            "[ note ] running as root: permission bits do not stop writes, so the "
            "read-only and folder-in-place cases stand in for the locked folder\n");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Path(c.name);
        const QString folder = QFileInfo(path).absolutePath();
        // Creates the "locked" subfolder for the nested name. For the other names the folder
        // already exists.
        QDir().mkpath(folder);
        Write(path, "precious");
        m_window.m_doc.SetPathName(path.toUtf8().constData(), FALSE);
        c.provoke(m_window, path);
        // Taken after provoke, so the listing is compared against the damaged state, such as the
        // folder standing in for "doc".
        const QStringList before = Listing(folder);
        std::string message;
        std::vector<ModalDriver::Step> steps;
        if (c.viaSaveAs) {
            // These steps capture path and message by reference. They run inside the Command call
            // below, while both are still alive.
            steps.push_back([&](QWidget* dialog) { EnterFileName(dialog, path); });
            steps.push_back([&](QWidget* question) { PressButton(question, "&Yes"); });
        }
        // The last step always reads the error box and closes it with OK.
        steps.push_back([&](QWidget* box) {
            message = MessageText(box);
            PressButton(box, "OK");
        });
        ModalDriver driver(steps);
        m_window.Command(ID_FILE_SAVE);
        ASSERT_TRUE(driver.AllDone());
        // The error box is captioned with the program's name, whatever dialogs came before it.
        EXPECT_EQ(driver.Titles().back(), "Quarvel");
        EXPECT_EQ(message, QString::fromUtf8(c.message).replace("%1", path).toStdString());
        EXPECT_EQ(Listing(folder), before);
        // In the folder case the path is a directory, so there are no bytes to compare.
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(Contents(path), "precious");
        }
        // A failed save keeps the document's path.
        EXPECT_EQ(m_window.m_doc.GetPathName().str(), path.toStdString());
        ::chmod(QFile::encodeName(folder), 0755);
    }
}

}  // namespace
