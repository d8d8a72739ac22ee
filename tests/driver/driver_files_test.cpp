// quarvel.exe's files driven from another process: Save As through the system's file dialog, the
// question before a file is replaced, what the folder holds afterwards, the title, the recent-file
// list in the registry, and a save that fails leaving the old file as it was.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "tests/driver/driven_quarvel.h"
#include "tests/support/win32/folders.h"
#include "tests/support/win32/processes.h"
#include "tests/support/win32/registry.h"
#include "tests/support/win32/top_windows.h"

namespace {

using namespace quarvel::test;

// The File menu's Save As, as the menu sends it.
constexpr WPARAM kFileSaveAs = 57604;

class QuarvelSaving : public QuarvelDriven {
protected:
    // Save As over a file that is there already.
    ::testing::AssertionResult SaveAsReplacing(const std::wstring& path) const {
        PostMessageW(m_frame, WM_COMMAND, kFileSaveAs, 0);
        return ReplaceInFileDialog(L"Save As", path, m_quarvel->Id());
    }

    std::wstring Title() const { return WindowText(m_frame); }
};

TEST_F(QuarvelSaving, SaveAsReplacesTheFileWithTheDocumentAndRemembersIt) {
    TemporaryFolder folder;
    const std::wstring path = folder.Path() + L"\\old.txt";
    WriteFileBytes(path, "some text that was here\n");
    ASSERT_NE(StartQuarvel(), nullptr);
    ASSERT_TRUE(SaveAsReplacing(path));
    for (int tries = 0; tries < 300 && Title() != L"old.txt - Quarvel"; ++tries) Sleep(20);
    EXPECT_EQ(Title(), L"old.txt - Quarvel");
    // The document holds nothing: the old file's bytes are gone, and no temporary file is left.
    EXPECT_EQ(FileBytes(path), "");
    EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::wstring>{L"old.txt"});

    EXPECT_TRUE(CloseQuarvel());
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kRecentFiles, L"File1"),
              RegistryValue::String(path));
}

// A read-only file cannot be replaced: the box says why with the full path, the file keeps its
// bytes, nothing else appears in its folder, and the document keeps its name.
TEST_F(QuarvelSaving, AFailedSaveSaysWhyAndLeavesTheOldFileAsItWas) {
    TemporaryFolder folder;
    const std::wstring path = folder.Path() + L"\\readonly.txt";
    WriteFileBytes(path, "precious");
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_NE(StartQuarvel(), nullptr);
    ASSERT_TRUE(SaveAsReplacing(path));
    const std::wstring why = TextOfBoxClosed(L"Quarvel", m_quarvel->Id());
    EXPECT_EQ(why, L"Access to " + path + L" was denied.");
    Settle(m_frame);
    EXPECT_EQ(FileBytes(path), "precious");
    EXPECT_EQ(FolderListing(folder.Path()), std::vector<std::wstring>{L"readonly.txt"});
    EXPECT_EQ(Title(), L"Untitled - Quarvel");
    EXPECT_TRUE(CloseQuarvel());
}

}  // namespace
