// Which entry of an accelerator table a key message stands for.
#include <gtest/gtest.h>

#include "layer/afx_messages.h"
#include "windows/accelerators.h"
#include "windows/virtual_keys.h"

namespace {

// Both modifier entries for VK_INSERT share one key, so only the flags tell Shift+Insert (3) from
// Ctrl+Insert (4). The entry carrying ACCEL_END is still searched: F6 gives 6.
constexpr ACCEL kTable[] = {
    {FVIRTKEY | FCONTROL, 'N', 1},
    {FVIRTKEY | FALT, VK_BACK, 2},
    {FVIRTKEY | FSHIFT, VK_INSERT, 3},
    {FVIRTKEY | FCONTROL, VK_INSERT, 4},
    {FCONTROL, 'Q', 5},  // not a virtual key: never matched by key messages
    {FVIRTKEY | ACCEL_END, VK_F6, 6},
    {FVIRTKEY, VK_F1, 7},  // after the end mark
};

// Returns the command of the entry that matches, or 0 when none does. No entry in kTable uses
// command 0, so 0 always means no match. Only message and wParam of the MSG are set, so the lookup
// must use only those and the modifiers held by the scope.
WORD CommandFor(UINT message, WORD key, Qt::KeyboardModifiers modifiers) {
    // The scope must live until AfxFindAccelerator returns, because the modifiers it sets are part
    // of every match.
    const AfxKeyModifiersScope scope(modifiers);
    MSG msg;
    msg.message = message;
    msg.wParam = key;
    const ACCEL* entry = AfxFindAccelerator(kTable, &msg);
    return entry != nullptr ? entry->cmd : 0;
}

TEST(AcceleratorTable, KeyAndModifiersMustMatchExactly) {
    const struct {
        UINT message;
        WORD key;
        Qt::KeyboardModifiers modifiers;
        WORD command;
    } kCases[] = {
        {WM_KEYDOWN, 'N', Qt::ControlModifier, 1},
        {WM_KEYDOWN, 'N', Qt::NoModifier, 0},
        {WM_KEYDOWN, 'N', Qt::ControlModifier | Qt::ShiftModifier, 0},
        {WM_SYSKEYDOWN, VK_BACK, Qt::AltModifier, 2},
        {WM_KEYDOWN, VK_BACK, Qt::NoModifier, 0},
        {WM_KEYDOWN, VK_INSERT, Qt::ShiftModifier, 3},
        {WM_KEYDOWN, VK_INSERT, Qt::ControlModifier, 4},
        {WM_KEYDOWN, VK_INSERT, Qt::NoModifier, 0},
        {WM_KEYDOWN, 'Q', Qt::ControlModifier, 0},
        {WM_KEYDOWN, VK_F6, Qt::KeypadModifier, 6},  // the keypad is no modifier here
        {WM_KEYDOWN, VK_F1, Qt::NoModifier, 0},
        {WM_CHAR, 'N', Qt::ControlModifier, 0},
        {WM_KEYUP, 'N', Qt::ControlModifier, 0},
    };
    // Each row gives the expected command. Ctrl+Shift+N gives 0 although a Ctrl+N entry exists, so
    // an extra modifier breaks the match. WM_CHAR and WM_KEYUP never match any entry.
    for (const auto& c : kCases) {
        EXPECT_EQ(CommandFor(c.message, c.key, c.modifiers), c.command)
            << "message " << c.message << " key " << c.key;
    }
}

// Letters and digits map to their own characters, and Backtab maps to VK_TAB. A key without a
// virtual key code, such as Key_Eacute, gives 0.
TEST(AcceleratorTable, QtKeysHaveTheirVirtualKeyCodes) {
    EXPECT_EQ(AfxVirtualKey(Qt::Key_N), 'N');
    EXPECT_EQ(AfxVirtualKey(Qt::Key_7), '7');
    EXPECT_EQ(AfxVirtualKey(Qt::Key_F6), VK_F6);
    EXPECT_EQ(AfxVirtualKey(Qt::Key_Backspace), VK_BACK);
    EXPECT_EQ(AfxVirtualKey(Qt::Key_Backtab), VK_TAB);
    EXPECT_EQ(AfxVirtualKey(Qt::Key_Insert), VK_INSERT);
    EXPECT_EQ(AfxVirtualKey(Qt::Key_Delete), VK_DELETE);
    EXPECT_EQ(AfxVirtualKey(Qt::Key_Eacute), 0);
}

}  // namespace
