// Printing to a file that cannot be written: the old file stays byte for byte, a message box
// captioned with the application's name says why, and no temporary file is left behind. The
// write fails in the kernel (tests/support/full_disk.h).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include "layer/afx_ids.h"
#include "tests/support/full_disk.h"
#include "tests/support/modal_driver.h"
#include "tests/support/special_files.h"
#include "tests/support/test_window.h"

namespace {

// Old contents that any PDF would differ from, small enough for the file size limit.
QByteArray OldBytes() {
    QByteArray bytes;
    for (int i = 0; i < 200; ++i) {
        bytes += static_cast<char>((i * 37 + 11) % 256);
    }
    return bytes;
}

TEST(PrintToFileFaults, OnAFullDiskTheOldFileStaysAndABoxSaysWhy) {
    FullDisk disk;
    if (disk.RanInChild()) {
        return;
    }
    TestWindow window;
    const QString target = disk.Path() + "/out.pdf";
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write(OldBytes()), OldBytes().size());
    }
    disk.Fill();

    std::string caption;
    std::string text;
    ModalDriver driver({
        [&](QWidget* dialog) {
            ChoosePrintToFile(dialog, target);
            PressButton(dialog, "&Print");
        },
        // The print dialog asks before it lets a file already there be replaced.
        [](QWidget* question) { PressButton(question, "&Yes"); },
        [&](QWidget* box) {
            caption = box->windowTitle().toStdString();
            text = MessageText(box);
            PressButton(box, "OK");
        },
    });
    window.Command(ID_FILE_PRINT);
    EXPECT_TRUE(driver.AllDone());

    // The job ran its page; only the file could not take it.
    EXPECT_EQ(window.m_view->m_calls,
              (std::vector<std::string>{"prepare", "begin", "prepareDC 1", "print 1",
                                        "prepareDC 2 stop", "end"}));
    EXPECT_EQ(caption, "Quarvel");
    const std::string path = target.toStdString();
    EXPECT_EQ(text, disk.kind() == FullDisk::Kind::SmallTmpfs
                        ? "The disk is full: " + path + " could not be written."
                        : path + " could not be read or written.");
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), OldBytes());
    QStringList left = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("filler");
    EXPECT_EQ(left, QStringList{"out.pdf"});
    EXPECT_TRUE(window.m_frame->IsWindowEnabled());
}

// The print dialog checks the output file when Print is pressed. A FIFO, a socket or a device
// node is refused there at once, with the message for a file that cannot be written, and the
// dialog stays open for another name: nothing waits on the FIFO, nothing is printed, and each
// stays what it was.
TEST(PrintToFileFaults, TheDialogRefusesASpecialFileWithoutWaiting) {
    QTemporaryDir dir;
    const std::vector<SpecialFile> specials = MakeSpecialFiles(dir.path().toStdString());
    for (const SpecialFile& special : specials) {
        SCOPED_TRACE(special.kind);
        TestWindow window;
        const mode_t kind = KindOf(special.path);
        std::string caption;
        std::string text;
        bool released = false;
        {
            const FifoHangGuard guard(special.path);
            ModalDriver driver({
                [&](QWidget* dialog) {
                    ChoosePrintToFile(dialog, QString::fromStdString(special.path));
                    PressButton(dialog, "&Print");
                },
                [&](QWidget* box) {
                    caption = box->windowTitle().toStdString();
                    text = MessageText(box);
                    PressButton(box, "OK");
                },
                [](QWidget* dialog) { PressButton(dialog, "Cancel"); },
            });
            window.Command(ID_FILE_PRINT);
            EXPECT_TRUE(driver.AllDone());
            EXPECT_EQ(driver.Titles(), (std::vector<std::string>{"Print", "Quarvel", "Print"}));
            released = guard.Released();
        }
        EXPECT_FALSE(released) << "the FIFO had to be opened from outside";
        EXPECT_EQ(caption, "Quarvel");
        EXPECT_EQ(text, special.path + " is not a file that can be read or written.");
        EXPECT_EQ(window.m_view->m_calls, std::vector<std::string>{"prepare"});
        EXPECT_EQ(KindOf(special.path), kind);
    }
}

}  // namespace
