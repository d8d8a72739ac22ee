// The application's profile: where it lives, what is read at start-up and what is
// written at exit, and damaged or unreadable stores.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSettings>
#include <cstdio>

#include "app/profile_store.h"
#include "app/recent_file_list.h"
#include "layer/app.h"
#include "layer/command_line_info.h"
#include "shell/registry_key.h"
#include "tests/support/full_disk.h"
#include "tests/support/modal_driver.h"
#include "tests/support/profile_env.h"
#include "tests/support/special_files.h"

namespace {

// An application object as the program's start-up leaves it for the profile.
class ProfileApp : public CWinApp {
public:
    ProfileApp() : CWinApp("Quarvel") {
        SetRegistryKey(kQuarvelRegistryKey);
        LoadStdProfileSettings(4);
    }
    std::vector<std::string> Recent() const {
        std::vector<std::string> names;
        for (int i = 0; i < m_pRecentFileList->GetSize(); ++i) {
            names.push_back((*m_pRecentFileList)[i].str());
        }
        return names;
    }
};

using Names = std::vector<std::string>;

TEST(Profile, RecentFilesAndPreviewPagesSurviveFromOneRunToTheNext) {
    ScopedConfigHome home;
    {
        ProfileApp first;
        EXPECT_EQ(first.Recent(), (Names{"", "", "", ""}));
        EXPECT_EQ(first.m_nNumPreviewPages, 0u);
        first.AddToRecentFileList("/data/a.txt");
        first.AddToRecentFileList("/data/b.txt");
        first.m_nNumPreviewPages = 7;
        first.ExitInstance();
    }
    QSettings stored(home.SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(stored.value("Recent File List/File1").toString(), "/data/b.txt");
    EXPECT_EQ(stored.value("Recent File List/File2").toString(), "/data/a.txt");
    EXPECT_EQ(stored.value("Settings/PreviewPages").toInt(), 7);

    ProfileApp second;
    EXPECT_EQ(second.Recent(), (Names{"/data/b.txt", "/data/a.txt", "", ""}));
    EXPECT_EQ(second.m_nNumPreviewPages, 7u);
}

// Another copy of the program may end between this one's start and its end: what it left is
// the base of this copy's writing, and this copy's list replaces the stored one whole.
TEST(Profile, ExitWritesOverWhatAnotherCopyLeftMeanwhile) {
    ScopedConfigHome home;
    home.WriteSettings("[Recent%20File%20List]\nFile1=/a\n");
    ProfileApp app;
    EXPECT_EQ(app.Recent(), (Names{"/a", "", "", ""}));
    home.WriteSettings(
        "[Recent%20File%20List]\nFile1=/w\nFile2=/x\nFile3=/y\nFile4=/z\n"
        "[Settings]\nPreviewPages=2\n[Other]\nKept=yes\n");
    app.AddToRecentFileList("/b");
    app.ExitInstance();

    QSettings stored(home.SettingsFile(), QSettings::IniFormat);
    stored.beginGroup("Recent File List");
    EXPECT_EQ(stored.childKeys(), (QStringList{"File1", "File2"}));
    EXPECT_EQ(stored.value("File1").toString(), "/b");
    EXPECT_EQ(stored.value("File2").toString(), "/a");
    stored.endGroup();
    // This copy's preview pages are 0, which is never written: the other copy's stay.
    EXPECT_EQ(stored.value("Settings/PreviewPages").toInt(), 2);
    EXPECT_EQ(stored.value("Other/Kept").toString(), "yes");
}

// Exit writes nothing when the profile already says what it would write: a file another
// program put there stays as it is, byte for byte.
TEST(Profile, AnUnchangedProfileIsNotRewritten) {
    ScopedConfigHome home;
    const QByteArray content =
        "; kept as written\n[Recent%20File%20List]\nFile1=/a\nFile2=/b\n\n[Settings]\n"
        "PreviewPages=2\n";
    home.WriteSettings(content);
    {
        ProfileApp app;
        EXPECT_EQ(app.Recent(), (Names{"/a", "/b", "", ""}));
        app.ExitInstance();
    }
    EXPECT_EQ(home.ReadSettings(), content);
}

// A profile that cannot be written at exit (the disk is full) stays as it was, byte for byte,
// and nothing is left beside it.
TEST(Profile, OnAFullDiskExitLeavesTheOldProfileAsItWas) {
    FullDisk disk;
    if (disk.RanInChild()) {
        return;
    }
    ScopedConfigHome home(disk.Path());
    const QByteArray old = "[Recent%20File%20List]\nFile1=/a\n\n[Settings]\nPreviewPages=2\n";
    home.WriteSettings(old);
    disk.Fill(2);  // room for the lock files of the writing, none for the new file
    {
        ProfileApp app;
        for (const char* name : {"first", "second", "third", "fourth"}) {
            app.AddToRecentFileList(
                ("/data/a folder with a long name/and another one below it/" + std::string(name))
                    .c_str());
        }
        app.m_nNumPreviewPages = 1;
        app.ExitInstance();
    }
    EXPECT_EQ(home.ReadSettings(), old);
    EXPECT_EQ(QDir(home.OrganisationFolder()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"Quarvel.conf"});
}

// A path is bytes, which need not be UTF-8: it comes back from the profile byte for
// byte, while the file stays readable text and UTF-8 paths are stored as before.
TEST(Profile, RecentPathsThatAreNotUtf8SurviveByteForByte) {
    ScopedConfigHome home;
    const std::string odd = "/data/bad\xff\xfe\x80 name";
    const std::string text = "/data/caf\xC3\xA9";
    {
        ProfileApp first;
        first.AddToRecentFileList(odd.c_str());
        first.AddToRecentFileList(text.c_str());
        first.ExitInstance();
    }
    const QByteArray stored = home.ReadSettings();
    EXPECT_EQ(QString::fromUtf8(stored).toUtf8(), stored) << "the profile is no longer text";
    QSettings settings(home.SettingsFile(), QSettings::IniFormat);
    EXPECT_EQ(settings.value("Recent File List/File1").toString().toStdString(), text);
    EXPECT_EQ(settings.value("Recent File List/File2").toByteArray().toStdString(), odd);

    ProfileApp second;
    EXPECT_EQ(second.Recent(), (Names{text, odd, "", ""}));
    second.ExitInstance();
    EXPECT_EQ(home.ReadSettings(), stored);
}

TEST(Profile, ExitRewritesTheListWithItsEntriesUnderTheirOwnNumbers) {
    ScopedConfigHome home;
    home.WriteSettings("[Recent%20File%20List]\nFile2=/b\nFile4=/d\nFile7=/g\nOther=x\n");
    {
        ProfileApp app;
        // A missing value is an empty entry; values beyond the list's size are not read.
        EXPECT_EQ(app.Recent(), (Names{"", "/b", "", "/d"}));
        EXPECT_EQ(app.m_nNumPreviewPages, 0u);
        app.ExitInstance();
    }
    QSettings stored(home.SettingsFile(), QSettings::IniFormat);
    stored.beginGroup("Recent File List");
    EXPECT_EQ(stored.childKeys(), (QStringList{"File2", "File4"}));
    stored.endGroup();
    // Zero preview pages is never written.
    EXPECT_FALSE(stored.contains("Settings/PreviewPages"));
}

TEST(Profile, AnEmptyListLeavesNoSection) {
    ScopedConfigHome home;
    home.WriteSettings("[Recent%20File%20List]\nFile1=/a\n[Settings]\nPreviewPages=2\n");
    {
        ProfileApp app;
        EXPECT_EQ(app.m_nNumPreviewPages, 2u);
        app.m_pRecentFileList->Remove(0);
        app.ExitInstance();
    }
    QSettings stored(home.SettingsFile(), QSettings::IniFormat);
    EXPECT_FALSE(stored.childGroups().contains("Recent File List"));
    EXPECT_EQ(stored.value("Settings/PreviewPages").toInt(), 2);
}

TEST(Profile, DamagedSettingsGiveDefaultsAndAreWrittenSoundAtExit) {
    ScopedConfigHome home;
    home.WriteSettings(
        QByteArray("\x01\xff[[[\n=\n[Settings]\nPreviewPages=lots\n"
                   "[Recent%20File%20List]\nFile1=@Variant(\\0\\0\\0\\x7f)\n"
                   "File2=/in,the,list\nFile3=\"unterminated\n"));
    {
        ProfileApp app;
        EXPECT_EQ(app.m_nNumPreviewPages, 0u);
        app.AddToRecentFileList("/data/new.txt");
        app.ExitInstance();
    }
    ProfileApp next;
    EXPECT_EQ(next.Recent().front(), "/data/new.txt");
}

TEST(Profile, AnUnreadableStoreGivesDefaultsAndDropsWrites) {
    ScopedConfigHome home;
    QDir().mkpath(home.SettingsFile());  // a folder where the file should be
    ProfileApp app;
    EXPECT_EQ(app.Recent(), (Names{"", "", "", ""}));
    EXPECT_EQ(app.GetProfileString("Settings", "Anything", "fallback").str(), "fallback");
    EXPECT_EQ(app.GetProfileInt("Settings", "PreviewPages", 5), 5u);
    EXPECT_FALSE(app.WriteProfileInt("Settings", "PreviewPages", 2));
    app.AddToRecentFileList("/data/a.txt");
    app.ExitInstance();
    EXPECT_TRUE(QFileInfo(home.SettingsFile()).isDir());
}

// Dotfile managers keep files such as the profile as symbolic links into a folder of their own.
// The profile is written through the link: the file it leads to gets the new settings, in the
// same atomic step and under that file's lock, and the link stays a link. A link that leads
// nowhere yet gets its file made.
TEST(Profile, ALinkedProfileIsWrittenThroughToItsTargetAndStaysALink) {
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> links;  // in the organisation folder: name, text
        bool targetExists;
    };
    const Case cases[] = {
        {"relative link", {{"Quarvel.conf", "../dotfiles/Quarvel.conf"}}, true},
        {"link to a link", {{"hop", "../dotfiles/Quarvel.conf"}, {"Quarvel.conf", "hop"}}, true},
        {"link that leads nowhere yet", {{"Quarvel.conf", "../dotfiles/Quarvel.conf"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedConfigHome home;
        const QString dotfiles = home.Path() + "/dotfiles";
        const QString target = dotfiles + "/Quarvel.conf";
        QDir().mkpath(dotfiles);
        QDir().mkpath(home.OrganisationFolder());
        if (c.targetExists) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[Recent%20File%20List]\nFile1=/data/old.txt\n");
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        }
        QStringList linkNames;
        for (const auto& [name, text] : c.links) {
            const QString link = home.OrganisationFolder() + "/" + name;
            ASSERT_EQ(
                ::symlink(QFile::encodeName(text).constData(), QFile::encodeName(link).constData()),
                0);
            linkNames << name;
        }
        linkNames.sort();
        {
            ProfileApp app;
            EXPECT_EQ(app.Recent().front(), c.targetExists ? "/data/old.txt" : "");
            app.AddToRecentFileList("/data/new.txt");
            app.ExitInstance();
        }
        EXPECT_TRUE(QFileInfo(home.SettingsFile()).isSymLink());
        EXPECT_EQ(
            QDir(home.OrganisationFolder())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                           QDir::Name),
            linkNames);
        EXPECT_EQ(QDir(dotfiles).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"Quarvel.conf"});
        QSettings stored(target, QSettings::IniFormat);
        EXPECT_EQ(stored.value("Recent File List/File1").toString(), "/data/new.txt");
        if (c.targetExists) {
            EXPECT_EQ(stored.value("Recent File List/File2").toString(), "/data/old.txt");
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
        }
        ProfileApp next;
        EXPECT_EQ(next.Recent().front(), "/data/new.txt");
    }
}

// A FIFO, a socket or a device node where the profile should be is opened without waiting and
// never read: the program starts with no settings, and the thing stays what it was (never
// replaced by a file at exit). The same holds for the profile's lock file: exit does not wait
// on a FIFO there, and leaves the profile as it was.
TEST(Profile, ASpecialFileAsTheProfileIsNeitherWaitedOnNorReplaced) {
    ScopedConfigHome home;
    QDir().mkpath(home.OrganisationFolder());
    const std::string settings = home.SettingsFile().toStdString();
    for (const SpecialFile& special : MakeSpecialFiles(home.Path().toStdString())) {
        SCOPED_TRACE(special.kind);
        ASSERT_EQ(std::rename(special.path.c_str(), settings.c_str()), 0);
        const mode_t kind = KindOf(settings);
        bool released = false;
        {
            const FifoHangGuard guard(settings);
            ProfileApp app;
            EXPECT_EQ(app.Recent(), (Names{"", "", "", ""}));
            app.AddToRecentFileList("/data/a.txt");
            app.ExitInstance();
            released = guard.Released();
        }
        EXPECT_FALSE(released) << "the FIFO had to be opened from outside";
        EXPECT_EQ(KindOf(settings), kind);
        EXPECT_EQ(
            QDir(home.OrganisationFolder())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{"Quarvel.conf"});
        ::unlink(settings.c_str());
    }

    const QByteArray old = "[Recent%20File%20List]\nFile1=/a\n";
    home.WriteSettings(old);
    const std::string lock = settings + ".lock";
    ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
    bool released = false;
    {
        const FifoHangGuard guard(lock);
        ProfileApp app;
        app.AddToRecentFileList("/data/b.txt");
        app.ExitInstance();
        released = guard.Released();
    }
    EXPECT_FALSE(released) << "the FIFO had to be opened from outside";
    EXPECT_TRUE(S_ISFIFO(KindOf(lock)));
    EXPECT_EQ(home.ReadSettings(), old);
}

// Without HOME, Qt takes "/" for the home folder, and the profile would go to /.config. The
// user's own home folder from the user database is taken instead, as a shell takes it.
TEST(Profile, WithoutHomeTheProfileIsInTheUsersOwnHomeFolder) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const struct passwd* user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("HOME");
    EXPECT_EQ(AfxConfigFolder(), QFile::decodeName(user->pw_dir) + "/.config");
    qputenv("HOME", "/home/someone");
    EXPECT_EQ(AfxConfigFolder(), "/home/someone/.config");
    qputenv("XDG_CONFIG_HOME", "/elsewhere/config");
    EXPECT_EQ(AfxConfigFolder(), "/elsewhere/config");
    qputenv("HOME", home);
    if (config.isNull()) {
        qunsetenv("XDG_CONFIG_HOME");
    } else {
        qputenv("XDG_CONFIG_HOME", config);
    }
}

TEST(Profile, ValuesAreWrittenReadAndRemoved) {
    ScopedConfigHome home;
    ProfileApp app;
    EXPECT_TRUE(app.WriteProfileString("Section", "Text", "a = b, c; [d] & \xC3\xA9"));
    EXPECT_TRUE(app.WriteProfileInt("Section", "Number", -3));
    EXPECT_EQ(app.GetProfileString("Section", "Text").str(), "a = b, c; [d] & \xC3\xA9");
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Section", "Number", 0)), -3);
    EXPECT_TRUE(app.WriteProfileString("Section", "Text", nullptr));
    EXPECT_EQ(app.GetProfileString("Section", "Text", "gone").str(), "gone");
    EXPECT_EQ(static_cast<int>(app.GetProfileInt("Section", "Number", 0)), -3);
    EXPECT_TRUE(app.WriteProfileString("Section", nullptr, nullptr));
    EXPECT_EQ(app.GetProfileInt("Section", "Number", 9), 9u);
}

TEST(Profile, BeforeSetRegistryKeyTheProfileIsAnIniFileNamedAfterTheExecutable) {
    ScopedConfigHome home;
    CWinApp app;
    char name[] = "/usr/bin/quarvel";
    char* argv[] = {name, nullptr};
    AfxInitAppNames(&app, 1, argv);
    EXPECT_EQ(app.m_strProfileName.str(), "quarvel.INI");
    EXPECT_TRUE(app.WriteProfileInt("Settings", "PreviewPages", 2));
    EXPECT_TRUE(QFileInfo::exists(home.Path() + "/quarvel.INI"));
}

// Runs the command line's unregister request; the texts of the message boxes that
// appear, each read and closed.
QStringList Unregister(CWinApp& app, std::vector<const char*> switches) {
    CCommandLineInfo info;
    for (size_t i = 0; i < switches.size(); ++i) {
        info.ParseParam(switches[i], TRUE, i + 1 == switches.size());
    }
    QStringList shown;
    const ModalDriver closer(ModalDriver::EveryWindow{}, [&](QWidget* box) {
        shown << QString::fromStdString(MessageText(box));
        box->close();
    });
    EXPECT_FALSE(app.ProcessShellCommand(info));
    return shown;
}

TEST(Unregister, RemovesTheSettingsAndTheEmptyOrganisationAndWritesNothingAtExit) {
    ScopedConfigHome home;
    home.WriteSettings("[Recent%20File%20List]\nFile1=/a\n[Settings]\nPreviewPages=2\n");
    ProfileApp app;
    EXPECT_EQ(Unregister(app, {"Unregister"}),
              QStringList{"System registry entries have been removed and the INI file (if any) "
                          "was deleted."});
    EXPECT_FALSE(QFileInfo::exists(home.SettingsFile()));
    EXPECT_FALSE(QFileInfo::exists(home.OrganisationFolder()));
    app.AddToRecentFileList("/data/b.txt");
    app.ExitInstance();
    EXPECT_FALSE(QFileInfo::exists(home.OrganisationFolder()));
}

TEST(Unregister, WithEmbeddingShowsNoMessageAndKeepsOtherProgramsSettings) {
    ScopedConfigHome home;
    home.WriteSettings("[Settings]\nPreviewPages=2\n");
    QFile other(home.OrganisationFolder() + "/Other.conf");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    ProfileApp app;
    EXPECT_EQ(Unregister(app, {"Embedding", "Unregserver"}), QStringList());
    EXPECT_FALSE(QFileInfo::exists(home.SettingsFile()));
    EXPECT_TRUE(QFileInfo::exists(other.fileName()));
}

TEST(Unregister, WithNothingToRemoveStillSucceeds) {
    ScopedConfigHome home;
    ProfileApp app;
    EXPECT_EQ(Unregister(app, {"unregister"}),
              QStringList{"System registry entries have been removed and the INI file (if any) "
                          "was deleted."});
    app.ExitInstance();
    EXPECT_FALSE(QFileInfo::exists(home.OrganisationFolder()));
}

}  // namespace
