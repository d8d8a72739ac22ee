// Two copies of the real program, each with a recent-file list of its own, closed by the user
// at the same moment: each writes its settings as it ends, so the list of the copy that ends
// last is the one stored, whole, and never a mix of the two.
//
// The copies run on a private X server (Xvfb), where this test can close both main windows
// with one burst of close requests, as a window manager does when the user closes them.
// QUARVEL_TWO_COPIES_ROUNDS sets the number of rounds (100); QUARVEL_TWO_COPIES_PROGRAM runs
// another build of the program instead of this one's.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

#include "tests/support/private_display.h"
#include "tests/support/profile_env.h"

namespace {

constexpr int kWaitMs = 30000;

QString Program() {
    const QString other = qEnvironmentVariable("QUARVEL_TWO_COPIES_PROGRAM");
    return other.isEmpty() ? QString(QUARVEL_PROGRAM) : other;
}

int Rounds() {
    bool ok = false;
    const int rounds = qEnvironmentVariableIntValue("QUARVEL_TWO_COPIES_ROUNDS", &ok);
    return ok && rounds > 0 ? rounds : 100;
}

using List = QStringList;

// The profile's list as a copy reads it at start-up.
QByteArray ProfileWithList(const List& list) {
    QByteArray text = "[Recent%20File%20List]\n";
    for (int i = 0; i < list.size(); ++i) {
        text += "File" + QByteArray::number(i + 1) + "=" + list[i].toUtf8() + "\n";
    }
    return text;
}

// The stored list, or a description of what is wrong with the section.
List StoredList(const ScopedConfigHome& home) {
    QSettings stored(home.SettingsFile(), QSettings::IniFormat);
    stored.beginGroup("Recent File List");
    List list;
    const QStringList keys = stored.childKeys();
    for (int i = 1; i <= keys.size(); ++i) {
        const QString key = "File" + QString::number(i);
        list << (keys.contains(key) ? stored.value(key).toString() : "<missing " + key + ">");
    }
    return list;
}

class TwoCopies : public ::testing::Test {
protected:
    // A copy that starts with `list` in the profile and opens `file`; its window once mapped.
    PrivateDisplay::WindowId Start(QProcess& copy, const List& list, const QString& file) {
        m_home.WriteSettings(ProfileWithList(list));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", m_display.Name());
        env.insert("XDG_CONFIG_HOME", m_home.Path());
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        copy.start(Program(), {file});
        if (!copy.waitForStarted(kWaitMs)) {
            return 0;
        }
        // The window comes after start-up has read the profile.
        return m_display.WaitForWindow(copy.processId());
    }

    QString MakeFile(const QString& name) const {
        QFile file(m_files.path() + "/" + name);
        file.open(QIODevice::WriteOnly);
        return file.fileName();
    }

    PrivateDisplay m_display;
    ScopedConfigHome m_home;
    QTemporaryDir m_files;
    QTemporaryDir m_runtime;
};

TEST_F(TwoCopies, EndingTogetherLeaveOneCopysWholeRecentFileList) {
    if (!m_display.Available()) {
        GTEST_SKIP() << m_display.Why();
    }
    const int rounds = Rounds();
    int mixed = 0;
    int firstWon = 0;
    int secondWon = 0;
    std::string examples;
    for (int round = 0; round < rounds; ++round) {
        // One copy ends with four entries, the other with two, taking turns, so that a list
        // cut short or filled up from the other shows.
        const QString tag = QString::number(round);
        List first = {"/old/first-" + tag + "-1", "/old/first-" + tag + "-2",
                      "/old/first-" + tag + "-3"};
        List second = {"/old/second-" + tag + "-1"};
        if (round % 2 == 1) {
            std::swap(first, second);
        }
        const QString firstFile = MakeFile("first-" + tag);
        const QString secondFile = MakeFile("second-" + tag);

        QProcess firstCopy;
        QProcess secondCopy;
        const PrivateDisplay::WindowId firstWindow = Start(firstCopy, first, firstFile);
        const PrivateDisplay::WindowId secondWindow = Start(secondCopy, second, secondFile);
        ASSERT_NE(firstWindow, 0u) << "the first copy showed no window, round " << round;
        ASSERT_NE(secondWindow, 0u) << "the second copy showed no window, round " << round;
        m_display.CloseTogether({firstWindow, secondWindow});
        for (QProcess* copy : {&firstCopy, &secondCopy}) {
            ASSERT_TRUE(copy->waitForFinished(kWaitMs)) << "a copy did not end, round " << round;
            ASSERT_EQ(copy->exitStatus(), QProcess::NormalExit);
            ASSERT_EQ(copy->exitCode(), 0);
        }

        const List firstList = List{firstFile} + first;
        const List secondList = List{secondFile} + second;
        const List stored = StoredList(m_home);
        if (stored == firstList) {
            ++firstWon;
        } else if (stored == secondList) {
            ++secondWon;
        } else {
            ++mixed;
            if (mixed <= 3) {
                examples += "\n  round " + std::to_string(round) + ": [" +
                            stored.join(", ").toStdString() + "]";
            }
        }
    }
    std::printf(
        "%d rounds: the first copy's list stored %d times, the second's %d times, "
        "another list %d times\n",
        rounds, firstWon, secondWon, mixed);
    EXPECT_EQ(mixed, 0) << "of " << rounds
                        << " rounds, lists that were no copy's whole list:" << examples;
}

}  // namespace
