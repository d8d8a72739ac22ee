// The layer's basic types. The program's classes speak in these (BOOL, UINT, DWORD,
// RECT, CRect, the handles HWND and HMENU), never in Qt's or the system's: a handle is
// what realises the window or menu underneath, named here by a declaration only, which
// the program hands back to the layer and never looks into. On Windows, where the layer
// is realised on Win32, a handle is the system's own; elsewhere it is Qt's widget or menu.
//
//   CRect rect(10, 10, 90, 22);
//   m_editName.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, this, IDC_EDIT_NAME);
#pragma once

#include <cstdint>

using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WORD = std::uint16_t;
using BYTE = std::uint8_t;
using LONG = std::int32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LPCTSTR = const char*;
using LPTSTR = char*;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using SHORT = std::int16_t;

#if defined(_WIN32)
// The system's window and menu handles, declared as the system declares them.
struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
#else
// A window handle is the widget that realises the window.
class QWidget;
using HWND = QWidget*;
// A menu handle is the drop-down menu that realises it.
class QMenu;
using HMENU = QMenu*;
#endif

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;

constexpr WORD LOWORD(std::uintptr_t v) {
    return static_cast<WORD>(v & 0xFFFF);
}
constexpr WORD HIWORD(std::uintptr_t v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(UINT low, UINT high) {
    return static_cast<WPARAM>((low & 0xFFFF) | ((high & 0xFFFF) << 16));
}
constexpr LPARAM MAKELPARAM(UINT low, UINT high) {
    return static_cast<LPARAM>(MAKEWPARAM(low, high));
}

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

class CRect : public RECT {
public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}  // NOLINT: implicit like the value type it wraps
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
};

class CSize : public SIZE {
public:
    CSize() = default;
    CSize(LONG x, LONG y) : SIZE{x, y} {}
};

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    HWND hwndParent = nullptr;
    UINT hMenu = 0;  // the child id for child windows
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    LONG style = 0;
    LPCTSTR lpszName = nullptr;
    LPCTSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// CW_USEDEFAULT lets the window system choose a position or size.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
