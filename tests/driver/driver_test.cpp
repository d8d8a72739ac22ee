// quarvel.exe driven from another process by window titles and control ids: the defaults, both
// calculations, the ERROR box closed with its OK button, and the settings in the registry after
// the program has ended.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "calc/calc_error.h"
#include "calc/calculations.h"
#include "tests/driver/driven_quarvel.h"
#include "tests/support/win32/processes.h"
#include "tests/support/win32/registry.h"
#include "tests/support/win32/text.h"
#include "tests/support/win32/top_windows.h"

namespace {

using namespace quarvel::test;

TEST_F(QuarvelDriven, DefaultsCalculationsErrorBoxAndSettings) {
    // What the last run left: a recent file and two preview pages.
    const std::wstring recent = ThisProgramsFolder() + L"quarvel.exe";
    WriteRegistryValue(HKEY_CURRENT_USER, kRecentFiles, L"File1", RegistryValue::String(recent));
    RegistryValue twoPages{REG_DWORD, {2, 0, 0, 0}};
    WriteRegistryValue(HKEY_CURRENT_USER, kSettings, L"PreviewPages", twoPages);

    ASSERT_NE(StartQuarvel(), nullptr) << "no window titled \"Untitled - Quarvel\"";
    for (const int id : {kComboClock, kRadioX1, kRadioX8, kEditClock, kEditMmcrh, kComboBaud,
                         kEditCdv, kButtonCalcCdv, kButtonCalcBaud, kEditBaud, kEditBcr}) {
        ASSERT_NE(C(id), nullptr) << "no control " << id;
    }

    // The defaults.
    EXPECT_EQ(Send(C(kComboClock), CB_GETCURSEL), 0);
    EXPECT_EQ(Text(kComboClock), L"BCLK_in");
    EXPECT_EQ(Text(kEditClock), L"3686400");
    EXPECT_EQ(Send(C(kComboBaud), CB_GETCURSEL), 6);
    EXPECT_EQ(Text(kComboBaud), L"115200");
    EXPECT_EQ(Send(C(kComboBaud), CB_GETCOUNT), 11);
    for (int id = kRadioX1; id <= kRadioMmcrh; ++id) {
        EXPECT_EQ(Checked(id), id == kRadioX8) << "radio button " << id;
    }
    EXPECT_FALSE(IsWindowEnabled(C(kEditMmcrh)));
    for (const int id : {kEditMmcrh, kEditBaud, kEditCdv, kEditBcr}) {
        EXPECT_EQ(Text(id), L"") << "field " << id;
    }

    // Calculate Baud Rate with the CDV field empty, then Calculate CDV, which takes the rate
    // from the list and not from the baud field.
    ClickAndSettle(kButtonCalcBaud);
    EXPECT_EQ(Text(kEditBaud), L"460800");
    ClickAndSettle(kButtonCalcCdv);
    EXPECT_EQ(Text(kEditCdv), L"1");
    EXPECT_EQ(Text(kEditBcr), L"10001");

    // A typed divisor, in hex as the field reads it.
    Send(C(kEditCdv), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1F"));
    ClickAndSettle(kButtonCalcBaud);
    EXPECT_EQ(Text(kEditBaud), Wide(*quarvel::CalculateBaudRate(
                                   "3686400", "1F", quarvel::PrescalerChoice::PrescalerX8, "")));

    // "OTHER" puts 0 into the baud field, and Calculate CDV answers with the ERROR box, which
    // leaves every field as it was once its OK button closes it.
    Choose(C(kComboBaud), 10);
    EXPECT_EQ(Text(kEditBaud), L"0");
    Click(C(kButtonCalcCdv));
    const HWND box = WaitForTopWindow(L"ERROR", m_quarvel->Id());
    ASSERT_NE(box, nullptr) << "no box titled \"ERROR\"";
    EXPECT_EQ(WindowText(GetDlgItem(box, kMessageBoxText)),
              Wide(quarvel::ErrorMessageText(quarvel::CalcError::BaudRateZero)));
    EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr) << "the box has an OK button only";
    Click(GetDlgItem(box, IDOK));
    for (int tries = 0; tries < 500 && IsWindow(box); ++tries) Sleep(20);
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(Text(kEditCdv), L"1F");
    EXPECT_EQ(Text(kEditBcr), L"10001");
    EXPECT_EQ(Text(kEditBaud), L"0");

    // A clock preset, and the MMCRH field enabled by its button.
    Choose(C(kComboClock), 1);
    EXPECT_EQ(Text(kEditClock), L"133000000");
    ClickAndSettle(kRadioMmcrh);
    EXPECT_TRUE(Checked(kRadioMmcrh));
    EXPECT_TRUE(IsWindowEnabled(C(kEditMmcrh)));

    // Closed as the user closes it, the program writes its settings back.
    PostMessageW(m_frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(m_quarvel->WaitForExit(30s), std::optional<DWORD>(0));
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSettingsKey.c_str(), 0, KEY_READ, &key),
              ERROR_SUCCESS);
    RegCloseKey(key);
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kRecentFiles, L"File1"),
              RegistryValue::String(recent));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kRecentFiles, L"File2"), std::nullopt);
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kSettings, L"PreviewPages"), twoPages);
}

// A first run creates the settings key with an empty "Settings" key in it, and writes no
// recent-file list while it has none.
TEST_F(QuarvelDriven, FirstRunLeavesTheSettingsKeyWithNothingInIt) {
    ASSERT_NE(StartQuarvel(), nullptr);
    PostMessageW(m_frame, WM_CLOSE, 0, 0);
    EXPECT_EQ(m_quarvel->WaitForExit(30s), std::optional<DWORD>(0));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CURRENT_USER, kSettings));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kRecentFiles));
    EXPECT_EQ(ReadRegistryValue(HKEY_CURRENT_USER, kSettings, L"PreviewPages"), std::nullopt);
}

// /Unregister removes the settings key, says so in a box captioned with the program's name,
// and makes no main window.
TEST_F(QuarvelDriven, UnregisterRemovesTheSettingsKey) {
    WriteRegistryValue(HKEY_CURRENT_USER, kSettings, L"PreviewPages",
                       RegistryValue{REG_DWORD, {2, 0, 0, 0}});
    StartedProgram unregister(CommandLine(QuarvelExe(), {L"/Unregister"}));
    const HWND box = WaitForTopWindow(L"Quarvel", unregister.Id());
    ASSERT_NE(box, nullptr) << "no box titled \"Quarvel\"";
    EXPECT_EQ(WindowText(GetDlgItem(box, kMessageBoxText)),
              L"System registry entries have been removed and the INI file (if any) was "
              L"deleted.");
    Click(GetDlgItem(box, IDOK));
    EXPECT_TRUE(unregister.WaitForExit(30s).has_value());
    EXPECT_FALSE(RegistryKeyExists(HKEY_CURRENT_USER, kSettingsKey));
    EXPECT_EQ(FindWindowW(nullptr, L"Untitled - Quarvel"), nullptr);
}

}  // namespace
