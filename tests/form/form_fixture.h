// The calculator form in a frame window, driven as a user does (tests/support/ui_driver.h):
// with real mouse and key events, on the Qt realisation and on Win32 alike. Every click closes
// the message boxes it raises and reports them, so that no modal box is ever left waiting.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "form/quarvel_view.h"
#include "layer/frame_wnd.h"
#include "tests/support/ui_driver.h"

// The five edit fields and the two list selections: the form's whole state.
struct FormState {
    std::string clock, mmcrh, baud, cdv, bcr;
    int clockSource = 0;
    int baudIndex = 0;
    bool operator==(const FormState&) const = default;
};

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

public:
    CWnd* Control(int id) const;
    std::string Text(int id) const;
    bool Checked(int id) const;
    FormState State() const;

    // A left click on a control; returns the boxes it raised.
    std::vector<BoxSeen> Click(int id);
    // Picks a list item with the mouse from the dropped-down list.
    void Pick(int comboId, int index);
    // Puts the focus into a field, selects its text and types over it.
    void TypeInto(int id, const std::string& text);
    // Sends a key to the focused control; returns the boxes it raised.
    std::vector<BoxSeen> Key(ui::KeyStroke stroke);
    // Gives a control the focus, as the program does (CWnd::SetFocus).
    void Focus(int id);
    // The control id of the form control that has the focus (0 for none).
    int FocusId() const;
    // Presses Tab (with the modifiers) until the focus is back in the clock list, at most a dozen
    // times: the control ids the focus went to.
    std::vector<int> TabCycle(unsigned modifiers);
    // Clicks into each field and presses Enter and the keypad's Enter there: nothing may be
    // pressed, so no box may come.
    void ExpectEnterInEachFieldPressesNothing(std::initializer_list<int> fields);
    // The initial update again, as after New or Open.
    void InitialUpdateAgain();

    CFrameWnd* m_frame = nullptr;
    CQuarvelView* m_view = nullptr;
};
