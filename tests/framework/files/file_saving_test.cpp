// Save and Save As through the commands, the real file dialog and real files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "layer/afx_ids.h"
#include "tests/support/modal_driver.h"
#include "tests/support/special_files.h"
#include "tests/support/test_window.h"

namespace {

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList Listing(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Permission bits do not stop root, who runs CI: tests that need a refusal use
// something that stops everyone.
bool PermissionsStopUs() {
    return ::geteuid() != 0;
}

class FileSaving : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        QDir::setCurrent(m_dir.path());
    }
    QString Path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    std::string Folder() const { return m_dir.path().toStdString(); }
    // The message shown for path, as the template with "%1" reads.
    static std::string Message(const char* pattern, const std::string& path) {
        std::string text = pattern;
        text.replace(text.find("%1"), 2, path);
        return text;
    }
    // Runs the command with the document at path (none: as it is). Steps answer the
    // dialogs it brings up, then each message box is read and closed; a box or dialog
    // nobody expected is closed too, so that it fails the test instead of hanging it.
    // The texts of the message boxes.
    std::vector<std::string> Run(UINT command, const std::string* path,
                                 std::vector<ModalDriver::Step> steps, size_t messages) {
        if (path != nullptr) {
            m_window.m_doc.SetPathName(path->c_str(), FALSE);
        }
        const size_t expected = steps.size() + messages;
        std::vector<std::string> texts;
        for (size_t i = 0; i < messages; ++i) {
            steps.push_back([&](QWidget* box) {
                texts.push_back(MessageText(box));
                PressButton(box, "OK");
            });
        }
        steps.push_back([](QWidget* unexpected) { unexpected->close(); });
        ModalDriver driver(steps);
        m_window.Command(command);
        EXPECT_EQ(driver.Titles().size(), expected);
        return texts;
    }
    std::vector<std::string> Save(const std::string& path, size_t messages) {
        return Run(ID_FILE_SAVE, &path, {}, messages);
    }
    // Save As through the dialog onto path, answering the dialog's question about
    // replacing an existing file with Yes.
    std::vector<std::string> SaveAs(const std::string& path, bool replaces, size_t messages) {
        std::vector<ModalDriver::Step> steps = {
            [path](QWidget* dialog) { EnterFileName(dialog, QString::fromStdString(path)); }};
        if (replaces) {
            steps.push_back([](QWidget* question) { PressButton(question, "&Yes"); });
        }
        return Run(ID_FILE_SAVE_AS, nullptr, steps, messages);
    }

    QTemporaryDir m_dir;
    TestWindow m_window;
};

TEST_F(FileSaving, SaveOnANewDocumentAsksWhereProposingTheTitleAndAddsNoExtension) {
    m_window.m_view->m_edit->setText("12345");
    QString proposed;
    QString filter;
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
    ModalDriver declined({[&](QWidget* dialog) { EnterFileName(dialog, Path("old.txt")); },
                          [&](QWidget* question) { PressButton(question, "&No"); },
                          [&](QWidget* dialog) { PressButton(dialog, "Cancel"); }});
    m_window.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(declined.AllDone());
    EXPECT_EQ(Contents(Path("old.txt")), "some text that was here\n");
    EXPECT_TRUE(m_window.m_doc.GetPathName().IsEmpty());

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
    m_window.m_doc.SetPathName(Path("doc").toUtf8().constData(), FALSE);
    ModalDriver none({});
    m_window.Command(ID_FILE_SAVE);
    EXPECT_EQ(Contents(Path("doc")), QByteArray());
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
        c.damage(path);
        QString proposed;
        ModalDriver driver({[&](QWidget* dialog) {
            proposed = ProposedFileName(dialog);
            PressButton(dialog, "Cancel");
        }});
        m_window.Command(ID_FILE_SAVE);
        ASSERT_TRUE(driver.AllDone());
        EXPECT_EQ(driver.Titles(), std::vector<std::string>{"Save As"});
        EXPECT_EQ(proposed, path);
        EXPECT_EQ(m_window.m_doc.GetPathName().str(), path.toStdString());
    }
    EXPECT_EQ(Contents(Path("read-only")), "old");
}

TEST_F(FileSaving, SaveAsRefusesAFolderThatDoesNotExist) {
    ModalDriver driver({[&](QWidget* dialog) { EnterFileName(dialog, Path("missing/name")); },
                        [&](QWidget* warning) { PressButton(warning, "OK"); },
                        [&](QWidget* dialog) { PressButton(dialog, "Cancel"); }});
    m_window.Command(ID_FILE_SAVE_AS);
    ASSERT_TRUE(driver.AllDone());
    EXPECT_EQ(driver.Titles(), (std::vector<std::string>{"Save As", "Save As", "Save As"}));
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
    std::vector<Case> cases = {
        {"folder in place of the file", "doc",
         [](TestWindow&, const QString& path) {
             QFile::remove(path);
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
        QDir().mkpath(folder);
        Write(path, "precious");
        m_window.m_doc.SetPathName(path.toUtf8().constData(), FALSE);
        c.provoke(m_window, path);
        const QStringList before = Listing(folder);
        std::string message;
        std::vector<ModalDriver::Step> steps;
        if (c.viaSaveAs) {
            steps.push_back([&](QWidget* dialog) { EnterFileName(dialog, path); });
            steps.push_back([&](QWidget* question) { PressButton(question, "&Yes"); });
        }
        steps.push_back([&](QWidget* box) {
            message = MessageText(box);
            PressButton(box, "OK");
        });
        ModalDriver driver(steps);
        m_window.Command(ID_FILE_SAVE);
        ASSERT_TRUE(driver.AllDone());
        EXPECT_EQ(driver.Titles().back(), "Quarvel");
        EXPECT_EQ(message, QString::fromUtf8(c.message).replace("%1", path).toStdString());
        EXPECT_EQ(Listing(folder), before);
        if (QFileInfo(path).isFile()) {
            EXPECT_EQ(Contents(path), "precious");
        }
        EXPECT_EQ(m_window.m_doc.GetPathName().str(), path.toStdString());
        ::chmod(QFile::encodeName(folder), 0755);
    }
}

// Save and Save As write regular files only. A FIFO, a socket or a device node is
// refused with the message for a file that cannot be written, at once (a FIFO is
// never waited on), and it stays what it was: nothing replaces it, nothing appears
// beside it.
TEST_F(FileSaving, SaveAndSaveAsRefuseSpecialFilesAndLeaveThemAsTheyWere) {
    const std::vector<SpecialFile> specials = MakeSpecialFiles(Folder());
    const std::vector<std::string> before = Names(Folder());
    for (const SpecialFile& special : specials) {
        SCOPED_TRACE(special.kind);
        const mode_t kind = KindOf(special.path);
        const std::string refused =
            Message("%1 is not a file that can be read or written.", special.path);
        {
            const FifoHangGuard guard(special.path);
            EXPECT_EQ(Save(special.path, 1), std::vector<std::string>{refused});
            EXPECT_FALSE(guard.Released()) << "the FIFO had to be opened from outside";
        }
        EXPECT_EQ(KindOf(special.path), kind);
        EXPECT_EQ(m_window.m_doc.GetPathName().str(), special.path);

        m_window.m_doc.SetPathName("", FALSE);
        {
            const FifoHangGuard guard(special.path);
            EXPECT_EQ(SaveAs(special.path, true, 1), std::vector<std::string>{refused});
            EXPECT_FALSE(guard.Released()) << "the FIFO had to be opened from outside";
        }
        EXPECT_EQ(KindOf(special.path), kind);
        EXPECT_TRUE(m_window.m_doc.GetPathName().IsEmpty());
        EXPECT_EQ(Names(Folder()), before);
    }
}

// A symbolic link stays: Save writes the file it leads to, all or nothing, through
// a temporary file in that file's own folder. A link that leads nowhere yet gets its
// file created; one whose folder is missing is refused, and kept.
TEST_F(FileSaving, SavingThroughALinkWritesItsTargetAndKeepsTheLink) {
    const std::string real = Folder() + "/real";
    ASSERT_EQ(::mkdir(real.c_str(), 0755), 0);
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> links;  // name, what it holds
        const char* target;                                      // in real/
        bool targetExists;
    };
    const Case cases[] = {
        {"relative link", {{"rel", "real/doc1"}}, "doc1", true},
        {"absolute link", {{"abs", real + "/doc2"}}, "doc2", true},
        {"link to a link", {{"hop1", "real/doc3"}, {"hop2", "hop1"}}, "doc3", true},
        {"link that leads nowhere yet", {{"dangling", "real/doc4"}}, "doc4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string target = real + "/" + c.target;
        if (c.targetExists) {
            WriteBytes(target, "precious\n");
        }
        for (const auto& [name, holds] : c.links) {
            ASSERT_EQ(::symlink(holds.c_str(), (Folder() + "/" + name).c_str()), 0);
        }
        const std::string link = Folder() + "/" + c.links.back().first;
        const std::vector<std::string> linksBefore = Names(Folder());
        const std::vector<std::string> realBefore = Names(real);
        std::vector<std::string> realAfter = realBefore;
        if (!c.targetExists) {
            realAfter.push_back(c.target);
            std::sort(realAfter.begin(), realAfter.end());
        }

        if (c.targetExists) {
            // A save that fails loses nothing, the link included.
            m_window.m_doc.m_failNextSerialize = true;
            EXPECT_EQ(Save(link, 1), std::vector<std::string>{"Failed to save document."});
            EXPECT_EQ(ReadBytes(target), "precious\n");
            EXPECT_TRUE(S_ISLNK(KindOf(link)));
            EXPECT_EQ(Names(real), realBefore);
            EXPECT_EQ(Names(Folder()), linksBefore);
            EXPECT_EQ(Save(link, 0), std::vector<std::string>{});
        } else {
            // No file there yet, so Save asks where to, proposing the link.
            QString proposed;
            EXPECT_EQ(Run(ID_FILE_SAVE, &link, {[&](QWidget* dialog) {
                              proposed = ProposedFileName(dialog);
                              EnterFileName(dialog, proposed);
                          }},
                          0),
                      std::vector<std::string>{});
            EXPECT_EQ(proposed.toStdString(), link);
        }
        EXPECT_TRUE(S_ISLNK(KindOf(link)));
        EXPECT_EQ(ReadBytes(link), "");
        EXPECT_EQ(ReadBytes(target), "");
        EXPECT_EQ(Names(real), realAfter);
        EXPECT_EQ(Names(Folder()), linksBefore);
        EXPECT_EQ(m_window.m_doc.GetPathName().str(), link);
        EXPECT_EQ(m_window.Caption(), std::string(c.links.back().first) + " - Test");
    }

    const std::string lost = Folder() + "/lost";
    ASSERT_EQ(::symlink("no-such-folder/doc", lost.c_str()), 0);
    EXPECT_EQ(SaveAs(lost, false, 1),
              std::vector<std::string>{
                  Message("The folder of %1 does not exist, or the path is not valid.", lost)});
    EXPECT_TRUE(S_ISLNK(KindOf(lost)));
    EXPECT_FALSE(QFileInfo::exists(Path("no-such-folder")));
}

// Any name the file system takes can be saved, up to its longest; the temporary file
// beside it keeps within that limit too.
TEST_F(FileSaving, NamesUpToTheLongestTheFileSystemTakesAreSaved) {
    std::vector<std::string> names;
    for (size_t length = 248; length <= 255; ++length) {
        names.push_back(std::string(length - 4, 'n') + ".txt");
    }
    std::string accented;  // 255 bytes of two-byte characters and one more
    for (int i = 0; i < 127; ++i) {
        accented += "\xC3\xA9";
    }
    names.push_back(accented + "x");
    for (const std::string& name : names) {
        SCOPED_TRACE(name.size());
        const std::string path = Folder() + "/" + name;
        WriteBytes(path, "old");
        EXPECT_EQ(Save(path, 0), std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(path), "");
        EXPECT_EQ(Names(Folder()), std::vector<std::string>{name});
        ::unlink(path.c_str());
    }
    const std::string fresh = Folder() + "/" + std::string(255, 'f');
    EXPECT_EQ(SaveAs(fresh, false, 0), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(fresh), "");
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{std::string(255, 'f')});
}

// The file dialog deals in text, so it shows a name that is not UTF-8 with
// replacement characters. Taken as proposed, the name keeps its own bytes: the file
// is written under the document's name, not under the name as shown.
TEST_F(FileSaving, AProposedNameThatIsNotUtf8KeepsItsBytes) {
    const std::string name = "bad\xff name";
    const std::string path = Folder() + "/" + name;
    const RemovedAtEnd removed(path);
    WriteBytes(path, "old");
    m_window.m_doc.SetPathName(path.c_str(), FALSE);
    ::unlink(path.c_str());  // gone, so Save asks where to
    QString proposed;
    EXPECT_EQ(Run(ID_FILE_SAVE, nullptr, {[&](QWidget* dialog) {
                      proposed = ProposedFileName(dialog);
                      PressButton(dialog, "Save");  // as proposed
                  }},
                  0),
              std::vector<std::string>{});
    EXPECT_EQ(proposed, QString::fromStdString(Folder()) + QString::fromUtf8("/bad\uFFFD name"));
    EXPECT_EQ(Names(Folder()), std::vector<std::string>{name});
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(m_window.m_doc.GetPathName().str(), path);
}

// A folder of exactly `length` bytes of path below base, made of nested folders of at most
// 200 bytes of name each.
std::string MakeFolderOfLength(const std::string& base, size_t length) {
    constexpr size_t kLongestPart = 200;
    std::string folder = base;
    while (folder.size() < length) {
        const size_t left = length - folder.size() - 1;  // after the slash
        // A last piece of at least one byte: never leave less than two bytes for it.
        const size_t part = left <= kLongestPart ? left : std::min(kLongestPart, left - 2);
        folder += '/';
        folder.append(part, 'd');
        EXPECT_EQ(::mkdir(folder.c_str(), 0755), 0) << folder.size();
    }
    return folder;
}

// A path may hold up to PATH_MAX - 1 bytes, and a file whose path is that long opens. Saving
// it writes a temporary file beside it first, whose name stays within the same limit; only
// where no temporary name fits at all does the save fail, and it says that the path is too
// long. Either way the old file keeps its bytes.
TEST_F(FileSaving, FilesWithTheLongestPathsAreSavedOrRefusedAsTooLong) {
    constexpr size_t kLongestPath = PATH_MAX - 1;
    // The folder of the fault as it was found: 4,038 bytes, files of 4,089 to 4,095.
    const std::string folder = MakeFolderOfLength(Folder(), kLongestPath - 57);
    for (size_t total = kLongestPath - 6; total <= kLongestPath; ++total) {
        SCOPED_TRACE(total);
        const std::string path = folder + "/" + std::string(total - folder.size() - 1, 'f');
        WriteBytes(path, "old");
        EXPECT_EQ(Save(path, 0), std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(path), "");
        EXPECT_EQ(Names(folder), std::vector<std::string>{path.substr(folder.size() + 1)});
        ::unlink(path.c_str());
    }

    // ".NAME.XXXXXX" needs 8 bytes even with NAME cut to nothing: beside a name of 2 bytes
    // at the very end of the limit, none fits.
    const std::string deepest = MakeFolderOfLength(folder, kLongestPath - 3);
    const std::string path = deepest + "/ab";
    ASSERT_EQ(path.size(), kLongestPath);
    WriteBytes(path, "old");
    EXPECT_EQ(Save(path, 1), std::vector<std::string>{
                                 Message("%1 could not be written: its path is too long.", path)});
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(Names(deepest), std::vector<std::string>{"ab"});
}

// Saving writes a new file in the old one's place. Where the program may (root may give any
// owner; anyone may give a group they belong to), the new file keeps the old one's owner and
// group, as it keeps its mode.
TEST_F(FileSaving, ASaveKeepsTheOwnerAndGroupOfTheFileItReplaces) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file another owner";
    }
    const std::string path = Folder() + "/owned";
    WriteBytes(path, "old");
    ASSERT_EQ(::chown(path.c_str(), 1234, 2345), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_EQ(Save(path, 0), std::vector<std::string>{});
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(st.st_uid, 1234u);
    EXPECT_EQ(st.st_gid, 2345u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
