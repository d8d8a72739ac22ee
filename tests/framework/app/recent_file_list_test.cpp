// The recent-file list: order, repeats, and the names the File menu shows.
#include "app/recent_file_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "layer/afx_ids.h"

namespace {

using Names = std::vector<std::string>;

// Reads every slot, empty ones included, so the result always has as many names as the list's
// size, with "" for each free slot.
Names Entries(const CRecentFileList& list) {
    Names names;
    for (int i = 0; i < list.GetSize(); ++i) {
        names.push_back(list[i].str());
    }
    return names;
}

TEST(RecentFileList, NewestFirstWithoutRepeatsAndTheOldestDropsOut) {
    // The list holds 4 entries, and 30 is the display length that the DisplayName cases below test
    // against.
    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    for (const char* path : {"/a", "/b", "/c", "/d"}) {
        list.Add(path);
    }
    EXPECT_EQ(Entries(list), (Names{"/d", "/c", "/b", "/a"}));
    list.Add("/b");  // the same document moves up
    EXPECT_EQ(Entries(list), (Names{"/b", "/d", "/c", "/a"}));
    list.Add("/e");
    EXPECT_EQ(Entries(list), (Names{"/e", "/b", "/d", "/c"}));
    // Removing index 1 shifts the later entries up and leaves an empty slot at the end. Adding ""
    // and removing an index beyond the size then change nothing.
    list.Remove(1);
    EXPECT_EQ(Entries(list), (Names{"/e", "/d", "/c", ""}));
    list.Add("");
    list.Remove(9);
    EXPECT_EQ(Entries(list), (Names{"/e", "/d", "/c", ""}));
}

// An entry is a file, as the file system tells files apart: another path to the same
// file moves its entry up under the new path, and a name in other letters is another
// file (here; the file system decides).
TEST(RecentFileList, TheSameFileIsOneEntryAndOtherLettersAreAnother) {
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    for (const char* name : {"/Doc", "/doc", "/other"}) {
        QFile file(QString::fromStdString(folder + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // On a file system that ignores case, /Doc and /doc are one file, so the expected three
    // entries could not exist.
    if (QDir(dir.path()).entryList(QDir::Files).size() != 3) {
        GTEST_SKIP() << "this file system ignores letter case";
    }
    // The link leads to /Doc, so adding it replaces /Doc's entry rather than the oldest slot: /Doc
    // drops out, and /link goes first with /other and /doc after it.
    ASSERT_TRUE(QFile::link(QString::fromStdString(folder + "/Doc"),
                            QString::fromStdString(folder + "/link")));
    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    list.Add((folder + "/Doc").c_str());
    list.Add((folder + "/doc").c_str());
    list.Add((folder + "/other").c_str());
    EXPECT_EQ(Entries(list), (Names{folder + "/other", folder + "/doc", folder + "/Doc", ""}));
    list.Add((folder + "/link").c_str());
    EXPECT_EQ(Entries(list), (Names{folder + "/link", folder + "/other", folder + "/doc", ""}));
}

struct DisplayCase {
    const char* path;
    const char* curDir;
    const char* shown;
};

class DisplayName : public ::testing::TestWithParam<DisplayCase> {};

// Entry 0 is shown relative to curDir when the path lies under it. The match is by exact letters,
// so /home/ME keeps the full path, while a trailing slash on curDir still matches.
TEST_P(DisplayName, FitsTheMenu) {
    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    list.Add(GetParam().path);
    CString name;
    ASSERT_TRUE(list.GetDisplayName(name, 0, GetParam().curDir));
    EXPECT_EQ(name.str(), GetParam().shown);
}

// The 49-character path becomes "/.../nested/folder/file.txt", keeping as many trailing folders as
// fit within 30 characters. When even "/.../" plus the file name does not fit, the file name is
// shown alone, even if it is longer than 30.
INSTANTIATE_TEST_SUITE_P(
    Paths, DisplayName,
    ::testing::Values(
        DisplayCase{"/home/me/a.txt", "/tmp", "/home/me/a.txt"},
        DisplayCase{"/home/me/a.txt", "/home/me", "a.txt"},
        DisplayCase{"/home/me/a.txt", "/home/me/", "a.txt"},
        DisplayCase{"/home/me/a.txt", "/home/ME", "/home/me/a.txt"},
        // 30 characters exactly still fit.
        DisplayCase{"/home/me/projects/abcd/xy.txt", "/", "/home/me/projects/abcd/xy.txt"},
        DisplayCase{"/home/user/projects/deeply/nested/folder/file.txt", "/tmp",
                    "/.../nested/folder/file.txt"},
        DisplayCase{"/home/user/a-rather-long-folder-name/file.txt", "/tmp", "/.../file.txt"},
        DisplayCase{"/home/user/a-file-name-that-is-longer-than-thirty.txt", "/tmp",
                    "a-file-name-that-is-longer-than-thirty.txt"}));

// An empty slot (index 0) and an index beyond the size (7) both return false.
TEST(RecentFileList, EmptyEntriesHaveNoName) {
    CRecentFileList list(0, "Recent File List", "File%d", 4, 30);
    CString name;
    EXPECT_FALSE(list.GetDisplayName(name, 0, "/"));
    EXPECT_FALSE(list.GetDisplayName(name, 7, "/"));
}

}  // namespace
