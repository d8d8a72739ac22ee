// The main window's drop-down menus as they open at start, in menu-bar order: each item's text,
// and whether it is enabled and checked. The main window's tests on both realisations read the
// real menus against this.
#pragma once

#include <ostream>
#include <string>
#include <vector>

struct ItemState {
    std::string text;
    bool enabled;
    bool checked;
    bool operator==(const ItemState&) const = default;
};

inline void PrintTo(const ItemState& item, std::ostream* os) {
    *os << item.text << (item.enabled ? " enabled" : " grey") << (item.checked ? " checked" : "");
}

struct MenuStates {
    const char* title;
    std::vector<ItemState> items;  // separators left out
};

// The commands somebody handles are enabled, the others greyed; the View menu checks the bars
// that show.
inline const std::vector<MenuStates>& MenusAtStart() {
    static const std::vector<MenuStates> menus = {
        {"&File",
         {{"&New\tCtrl+N", true, false},
          {"&Open...\tCtrl+O", true, false},
          {"&Save\tCtrl+S", true, false},
          {"Save &As...", true, false},
          {"&Print...\tCtrl+P", true, false},
          {"Print Pre&view", true, false},
          {"P&rint Setup...", true, false},
          {"Recent File", false, false},
          {"E&xit", true, false}}},
        {"&Edit",
         {{"&Undo\tCtrl+Z", false, false},
          {"Cu&t\tCtrl+X", false, false},
          {"&Copy\tCtrl+C", false, false},
          {"&Paste\tCtrl+V", false, false}}},
        {"&View", {{"&Toolbar", true, true}, {"&Status Bar", true, true}}},
        {"&Help", {{"&About Quarvel...", true, false}}},
    };
    return menus;
}
