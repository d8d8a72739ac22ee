// Accelerator table 128: the main window's keys.
#include "layer/afx_ids.h"
#include "res/resources.h"

namespace {

// Undo, cut, copy and paste each have two keys here: the Ctrl letter and one of Alt+Backspace,
// Shift+Delete, Ctrl+Insert or Shift+Insert. Only the last entry carries ACCEL_END, so an entry
// added after it would lie past that mark.
constexpr ACCEL kMainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
    {FVIRTKEY | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {FVIRTKEY | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {FVIRTKEY, VK_F6, ID_NEXT_PANE},
    {FVIRTKEY | FSHIFT | ACCEL_END, VK_F6, ID_PREV_PANE},
};

// Keyed by IDR_MAINFRAME, the id that the menu, toolbar and string tables also use for the main
// window.
constexpr AcceleratorResource kAccelerators[] = {
    {IDR_MAINFRAME, kMainAccelerators},
};

}  // namespace

// The array has static storage, so the returned span stays valid for the whole run.
std::span<const AcceleratorResource> QuarvelAccelerators() {
    return kAccelerators;
}
