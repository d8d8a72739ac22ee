#include "controls/dialog_memory.h"

#include <string>

#include "system/wide_text.h"

namespace {

// The predefined class of an item is named by an ordinal: 0xFFFF, then the class's atom.
constexpr WORD kOrdinal = 0xFFFF;

}  // namespace

AfxDialogMemory::AfxDialogMemory(const DialogTemplate& dialogTemplate)
    : AfxDialogMemory(dialogTemplate, dialogTemplate.style, dialogTemplate.exStyle,
                      dialogTemplate.x, dialogTemplate.y) {}

AfxDialogMemory::AfxDialogMemory(const DialogTemplate& dialogTemplate, DWORD style, DWORD exStyle,
                                 short x, short y) {
    AddLong(style);
    AddLong(exStyle);
    AddWord(static_cast<WORD>(dialogTemplate.items.size()));
    AddWord(static_cast<WORD>(x));
    AddWord(static_cast<WORD>(y));
    AddWord(static_cast<WORD>(dialogTemplate.cx));
    AddWord(static_cast<WORD>(dialogTemplate.cy));
    AddWord(0);  // no menu
    AddWord(0);  // the system's dialog class
    AddText(dialogTemplate.title);
    if ((style & DS_SETFONT) != 0) {
        AddWord(dialogTemplate.pointSize);
        AddText(dialogTemplate.typeface);
    }
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        AlignToLong();
        AddLong(item.style);
        AddLong(item.exStyle);
        AddWord(static_cast<WORD>(item.x));
        AddWord(static_cast<WORD>(item.y));
        AddWord(static_cast<WORD>(item.cx));
        AddWord(static_cast<WORD>(item.cy));
        AddWord(static_cast<WORD>(item.id));
        AddWord(kOrdinal);
        AddWord(item.windowClass);
        // An icon static's picture is put in once the dialog stands (AfxSetDialogIcons).
        AddText(item.text);
        AddWord(0);  // no creation data
    }
    m_memory.resize((m_words.size() + 1) / 2);
    std::copy(m_words.begin(), m_words.end(), reinterpret_cast<WORD*>(m_memory.data()));
}

void AfxDialogMemory::AddLong(DWORD value) {
    AddWord(static_cast<WORD>(value & 0xFFFF));
    AddWord(static_cast<WORD>(value >> 16));
}

void AfxDialogMemory::AddText(const char* utf8) {
    for (const wchar_t c : AfxWide(utf8)) {
        AddWord(static_cast<WORD>(c));
    }
    AddWord(0);
}

void AfxDialogMemory::AlignToLong() {
    if (m_words.size() % 2 != 0) {
        AddWord(0);
    }
}
