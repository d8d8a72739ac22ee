// The layer's dialog templates as the system's: a DLGTEMPLATE built in memory, which the
// dialog manager turns into a real dialog with real controls, sized in the dialog units of the
// template's font.
#pragma once

#include <vector>

#include "system/win32_api.h"

class AfxDialogMemory {
public:
    // The template with its own style and extended style replaced by the given ones (a form
    // view's form becomes a child control parent, say), at x, y in dialog units.
    AfxDialogMemory(const DialogTemplate& dialogTemplate, DWORD style, DWORD exStyle, short x,
                    short y);
    // The template as it stands.
    explicit AfxDialogMemory(const DialogTemplate& dialogTemplate);

    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(m_memory.data()); }

private:
    void AddWord(WORD word) { m_words.push_back(word); }
    void AddLong(DWORD value);
    void AddText(const char* utf8);
    void AlignToLong();

    std::vector<WORD> m_words;
    std::vector<DWORD> m_memory;  // m_words again, aligned as the system needs
};

// What the dialog manager's WM_INITDIALOG finishes for a dialog that the layer builds: the
// icons of its SS_ICON statics, then its list items; OnInitDialog runs after that for a CDialog.
struct AfxDialogInit {
    const DialogTemplate* dialogTemplate = nullptr;
    UINT nIDInitData = 0;
    // A top-level dialog whose template asks to be centred (DS_CENTER, or placed at 0, 0) is
    // centred over this window.
    CWnd* centreOver = nullptr;
    bool modal = false;   // run by DialogBoxIndirectParamW, which ends it on failure
    bool failed = false;  // set when the list items could not be added
};

// The procedure that the dialog manager asks about a dialog the layer builds, with the
// AfxDialogInit as its creation parameter; its object handles everything else in its tables.
INT_PTR CALLBACK AfxDialogProc(HWND hDialog, UINT message, WPARAM wParam, LPARAM lParam);
