// The main window on Win32 (CMainFrame from resource 128, the real form view) for a document
// titled "Untitled", driven under Wine with real messages: keys posted to the focused control
// and passed through the message loop's own work (tests/support/ui_driver.h); menus opened with
// Alt and a letter and worked inside the system's menu loop; clicks and the gripper's drag posted
// to the toolbar as the system delivers them, with the pointer moved there; the pointer itself
// moved over the buttons and the lock keys pressed as the system's own input, since tooltips,
// leaving a button and the keys' lights follow that input. Commands that would open dialogs are
// recorded instead (recording_commands.h). The Qt main window's tests are the other files of
// this folder.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/bar_places.h"
#include "layer/afx_ids.h"
#include "layer/control_bar.h"
#include "layer/create_context.h"
#include "res/resource_ids.h"
#include "res/resources.h"
#include "shell/main_frame.h"
#include "system/wide_text.h"
#include "system/win32_api.h"
#include "tests/mainframe/menu_states.h"
#include "tests/mainframe/recording_commands.h"
#include "tests/support/ui_driver.h"

namespace {

// How long the system may take to show a tooltip or to see the pointer leave a button: a
// safeguard, not a measure.
constexpr ULONGLONG kPatienceMs = 5000;

std::string TextOf(HWND hWnd) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hWnd)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return AfxUtf8(text);
}

// Runs the messages until `done` holds, or the patience runs out; whether it held.
bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG until = ::GetTickCount64() + kPatienceMs;
    while (!done()) {
        if (::GetTickCount64() > until) {
            return false;
        }
        ui::Settle();
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    return true;
}

// Posts a mouse message to the window at the point (client coordinates), with the system's
// pointer moved there first.
void PostMouse(HWND hWnd, UINT message, WPARAM keys, Win32POINT at) {
    Win32POINT onScreen = at;
    ::ClientToScreen(hWnd, &onScreen);
    ::SetCursorPos(onScreen.x, onScreen.y);
    ::PostMessageW(hWnd, message, keys, MAKELPARAM(at.x, at.y));
}

// The system's own pointer moved to the point of the window (client coordinates), with the left
// button pressed or released there if asked: input as the mouse gives it, which the system
// hit-tests, tracks (tooltips, leaving a window) and captures as a user's.
void MovePointer(HWND hWnd, Win32POINT at, Win32DWORD button = 0) {
    ::ClientToScreen(hWnd, &at);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = (at.x * 65536 + 32768) / ::GetSystemMetrics(SM_CXSCREEN);
    input.mi.dy = (at.y * 65536 + 32768) / ::GetSystemMetrics(SM_CYSCREEN);
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | button;
    ::SendInput(1, &input, sizeof(input));
}

// The steps of a test that run inside a modal loop of the system (a menu's): one on each tick of
// a thread timer, which the loop runs.
std::deque<std::function<void()>>& Steps() {
    static std::deque<std::function<void()>> steps;
    return steps;
}

void CALLBACK RunNextStep(HWND, UINT, UINT_PTR, Win32DWORD) {
    if (!Steps().empty()) {
        const std::function<void()> step = std::move(Steps().front());
        Steps().pop_front();
        step();
    }
}

// Opens a menu with `open` (a key whose menu loop holds the thread until the menu closes), runs
// the steps inside it, and closes the menu after the last.
void InMenu(const std::function<void()>& open, const std::vector<std::function<void()>>& steps) {
    Steps().assign(steps.begin(), steps.end());
    Steps().emplace_back([] { ::EndMenu(); });
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &RunNextStep);
    open();
    EXPECT_TRUE(PumpUntil([] { return Steps().empty(); })) << "the menu did not open";
    ::KillTimer(nullptr, timer);
    Steps().clear();
    ui::Settle();
}

// A key pressed and released on the focused window, as the menu loop reads it.
void PostKey(WORD key) {
    HWND focus = ::GetFocus();
    ::PostMessageW(focus, WM_KEYDOWN, key, 1);
    ::PostMessageW(focus, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

// A key of the keyboard itself, pressed and released: the system's input, which updates the
// thread's key state (the lock keys' lights) as it is read.
void PressKeyboardKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = INPUT_KEYBOARD;
    input[0].ki.wVk = key;
    input[1] = input[0];
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

bool Toggled(WORD key) {
    return (::GetKeyState(key) & 1) != 0;
}

// The items of a drop-down menu in order, separators left out.
std::vector<ItemState> StatesOf(HMENU menu) {
    std::vector<ItemState> states;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if ((state & MF_SEPARATOR) != 0) {
            continue;
        }
        wchar_t text[128] = {};
        ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
        states.push_back(
            {AfxUtf8(text), (state & (MF_GRAYED | MF_DISABLED)) == 0, (state & MF_CHECKED) != 0});
    }
    return states;
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        AfxSetResources(QuarvelResources());
        m_app = std::make_unique<CRecordingApp>();
        m_doc = new CRecordingDoc;
        m_doc->SetTitle("Untitled");
        Calls().clear();
        StartMainWindow();
    }

    void TearDown() override {
        DestroyMainWindow();
        delete m_doc;
        m_app.reset();
    }

    // A new main window as at start-up; the old one, if any, is destroyed first.
    void StartMainWindow() {
        DestroyMainWindow();
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CRecordingView);
        context.m_pCurrentDoc = m_doc;
        m_frame = dynamic_cast<CFrameWnd*>(RUNTIME_CLASS(CMainFrame)->CreateObject());
        ASSERT_NE(m_frame, nullptr);
        ASSERT_TRUE(m_frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr,
                                       &context));
        m_app->m_pMainWnd = m_frame;
        m_frame->InitialUpdateFrame(m_doc, TRUE);
        ui::Activate(*m_frame);
        RunUntilIdle();
    }

    void DestroyMainWindow() {
        if (m_frame != nullptr && m_frame->m_hWnd != nullptr) {
            m_app->m_pMainWnd = nullptr;
            m_frame->DestroyWindow();  // the frame and the view delete themselves
        }
        m_frame = nullptr;
        ui::Settle();
    }

    // Runs the application's message loop until it has been idle, as the program does between
    // events: bars and the message pane are updated.
    void RunUntilIdle() {
        const UINT_PTR timer = ::SetTimer(
            nullptr, 0, 30, [](HWND, UINT, UINT_PTR, Win32DWORD) { ::PostQuitMessage(0); });
        m_app->Run();
        ::KillTimer(nullptr, timer);
    }

    HWND Frame() const { return m_frame->m_hWnd; }
    CControlBar* ToolBarObject() const { return m_frame->GetControlBar(AFX_IDW_TOOLBAR); }
    HWND ToolBar() const { return ToolBarObject()->m_hWnd; }
    HWND StatusBar() const { return m_frame->GetControlBar(AFX_IDW_STATUS_BAR)->m_hWnd; }
    HWND View() const { return m_frame->GetActiveView()->m_hWnd; }
    CWnd& Control(int id) const { return *m_frame->GetActiveView()->GetDlgItem(id); }

    std::string Pane(int index) const {
        const auto length = LOWORD(::SendMessageW(StatusBar(), SB_GETTEXTLENGTHW, index, 0));
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        ::SendMessageW(StatusBar(), SB_GETTEXTW, index, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        return AfxUtf8(text);
    }
    std::string MessagePane() const { return Pane(0); }

    HMENU Menu(int position) const { return ::GetSubMenu(::GetMenu(Frame()), position); }

    // The toolbar button's rectangle in the toolbar.
    Win32RECT ButtonRect(UINT command) const {
        Win32RECT rect{};
        const auto index = ::SendMessageW(ToolBar(), TB_COMMANDTOINDEX, command, 0);
        ::SendMessageW(ToolBar(), TB_GETITEMRECT, static_cast<WPARAM>(index),
                       reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    Win32POINT ButtonCentre(UINT command) const {
        const Win32RECT rect = ButtonRect(command);
        return Win32POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }
    bool ButtonEnabled(UINT command) const {
        return ::SendMessageW(ToolBar(), TB_ISBUTTONENABLED, command, 0) != 0;
    }
    void ClickButton(UINT command) {
        PostMouse(ToolBar(), WM_MOUSEMOVE, 0, ButtonCentre(command));
        PostMouse(ToolBar(), WM_LBUTTONDOWN, MK_LBUTTON, ButtonCentre(command));
        PostMouse(ToolBar(), WM_LBUTTONUP, 0, ButtonCentre(command));
        ui::Settle();
    }
    // The rectangle of a window in the frame's client coordinates.
    Win32RECT PlaceInFrame(HWND hWnd) const {
        Win32RECT rect{};
        ::GetWindowRect(hWnd, &rect);
        ::MapWindowPoints(nullptr, Frame(), reinterpret_cast<Win32POINT*>(&rect), 2);
        return rect;
    }

    std::unique_ptr<CRecordingApp> m_app;
    CRecordingDoc* m_doc = nullptr;
    CFrameWnd* m_frame = nullptr;
};

const UINT kButtons[] = {ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE,  ID_EDIT_CUT,
                         ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT, ID_APP_ABOUT};

// The caption names the document, then the program; the menu bar holds the resource's four
// menus; the toolbar stands at the top, the status bar at the bottom, the form between them at
// its own size: the frame was sized to it.
TEST_F(MainWindowTest, StartsTitledWithItsMenusBarsAndTheFrameSizedToTheForm) {
    EXPECT_EQ(TextOf(Frame()), "Untitled - Quarvel");
    HMENU bar = ::GetMenu(Frame());
    ASSERT_NE(bar, nullptr);
    std::vector<std::string> titles;
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        titles.push_back(AfxUtf8(text));
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));

    Win32RECT client{};
    ::GetClientRect(Frame(), &client);
    const Win32RECT toolBar = PlaceInFrame(ToolBar());
    const Win32RECT view = PlaceInFrame(View());
    const Win32RECT statusBar = PlaceInFrame(StatusBar());
    EXPECT_TRUE(::IsWindowVisible(ToolBar()));
    EXPECT_TRUE(::IsWindowVisible(StatusBar()));
    EXPECT_FALSE(ToolBarObject()->IsFloating());
    EXPECT_EQ(toolBar.top, 0);
    EXPECT_LE(toolBar.bottom, view.top);
    EXPECT_LE(view.bottom, statusBar.top);
    EXPECT_EQ(statusBar.bottom, client.bottom);

    Win32RECT form{0, 0, kCalculatorForm.cx, kCalculatorForm.cy};
    ::MapDialogRect(View(), &form);
    Win32RECT viewClient{};
    ::GetClientRect(View(), &viewClient);
    EXPECT_EQ(viewClient.right, form.right);
    EXPECT_EQ(viewClient.bottom, form.bottom);
    EXPECT_EQ((::GetWindowLongW(View(), GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL)), 0);
}

// The accelerator table's keys become commands before the focused control sees them, from every
// control of the form; with Shift or Alt as well they are not the table's.
TEST_F(MainWindowTest, FileKeysWorkFromEveryControlOfTheForm) {
    for (int id : {IDC_EDIT_CLOCK, IDC_COMBO_BAUD, IDC_COMBO_CLOCK, IDC_RADIO_X8,
                   IDC_BUTTON_CALC_CDV, IDC_EDIT_BCR}) {
        SCOPED_TRACE(id);
        Control(id).SetFocus();
        ui::Settle();
        Calls().clear();
        for (const WORD key : {'N', 'O', 'S', 'P'}) {
            ui::Key({key, ui::kControl});
        }
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"app:new", "app:open", "doc:save", "view:print"}));
    }
    Calls().clear();
    ui::TypeInto(Control(IDC_EDIT_CDV), "");
    ui::Key({'N', ui::kControl | ui::kShift});
    ui::Key({'S', ui::kAlt});
    EXPECT_TRUE(Calls().empty());
}

// The table's editing keys (their commands have no handler) are taken all the same: they never
// reach the edit box, which neither copies, cuts, pastes nor undoes.
TEST_F(MainWindowTest, EditingKeysOfTheTableNeverReachAnEditBox) {
    CWnd& field = Control(IDC_EDIT_CDV);
    ui::TypeInto(field, "1234");
    ::SendMessageW(field.m_hWnd, EM_SETSEL, 0, -1);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    const std::wstring onClipboard = L"on the clipboard";
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (onClipboard.size() + 1) * sizeof(wchar_t));
    std::copy_n(onClipboard.c_str(), onClipboard.size() + 1,
                static_cast<wchar_t*>(::GlobalLock(memory)));
    ::GlobalUnlock(memory);
    ::SetClipboardData(CF_UNICODETEXT, memory);
    ::CloseClipboard();
    const auto clipboard = [] {
        std::string text;
        if (::OpenClipboard(nullptr)) {
            if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
                text = AfxUtf8(static_cast<const wchar_t*>(::GlobalLock(data)));
                ::GlobalUnlock(data);
            }
            ::CloseClipboard();
        }
        return text;
    };
    const struct {
        ui::KeyStroke key;
        const char* name;
    } kTableKeys[] = {
        {{'C', ui::kControl}, "Ctrl+C"},
        {{'X', ui::kControl}, "Ctrl+X"},
        {{'V', ui::kControl}, "Ctrl+V"},
        {{'Z', ui::kControl}, "Ctrl+Z"},
        {{VK_BACK, ui::kAlt}, "Alt+Backspace"},
        {{VK_DELETE, ui::kShift}, "Shift+Delete"},
        {{VK_INSERT, ui::kControl}, "Ctrl+Insert"},
        {{VK_INSERT, ui::kShift}, "Shift+Insert"},
        {{VK_F6, ui::kNone}, "F6"},
        {{VK_F6, ui::kShift}, "Shift+F6"},
    };
    for (const auto& key : kTableKeys) {
        ui::Key(key.key);
        CString text;
        field.GetWindowText(text);
        EXPECT_EQ(text.str(), "1234") << key.name;
        EXPECT_EQ(clipboard(), "on the clipboard") << key.name;
        EXPECT_EQ(::GetFocus(), field.m_hWnd) << key.name;
    }
    EXPECT_TRUE(Calls().empty());
    // Other keys still edit.
    ui::Key({VK_BACK});
    CString text;
    field.GetWindowText(text);
    EXPECT_EQ(text.str(), "");
}

// Each menu, opened with Alt and its letter, enables the commands somebody handles and greys
// the others; the View menu checks the bars that show.
TEST_F(MainWindowTest, EachMenuEnablesTheCommandsSomebodyHandles) {
    int position = 0;
    for (const MenuStates& menu : MenusAtStart()) {
        SCOPED_TRACE(menu.title);
        const auto letter = static_cast<WORD>(menu.title[1]);  // the letter after the "&"
        std::vector<ItemState> seen;
        InMenu(
            [letter] {
                ui::Key({letter, ui::kAlt});
            },
            {[this, position, &seen] { seen = StatesOf(Menu(position)); }});
        EXPECT_EQ(seen, menu.items);
        ++position;
    }
}

// Through the menus with the keyboard, the message pane shows each highlighted item's prompt,
// a greyed item's too, and "Ready" again once the menu has closed; an item chosen with Enter
// reaches its handler.
TEST_F(MainWindowTest, KeyboardThroughTheMenuShowsEachItemsPromptAndChoosesIt) {
    EXPECT_EQ(MessagePane(), "Ready");
    std::vector<std::string> prompts;
    const auto read = [this, &prompts] { prompts.push_back(MessagePane()); };
    InMenu(
        [] {
            ui::Key({'F', ui::kAlt});
        },
        {read, [] { PostKey(VK_DOWN); }, read, [] { PostKey(VK_DOWN); }, read,
         [] { PostKey(VK_RIGHT); }, read});
    EXPECT_EQ(prompts,
              (std::vector<std::string>{"Create a new document", "Open an existing document",
                                        "Save the active document", "Undo the last action"}));
    RunUntilIdle();
    EXPECT_EQ(MessagePane(), "Ready");

    // Help, About with Enter.
    InMenu([] { ui::Key({'H', ui::kAlt}); }, {[] { PostKey(VK_RETURN); }});
    EXPECT_EQ(Calls(), (std::vector<std::string>{"app:about"}));
}

// The toolbar's buttons follow the toolbar resource; at idle time the buttons of commands that
// nobody handles are greyed; a click sends a button's command, and a greyed one sends nothing.
TEST_F(MainWindowTest, ToolbarButtonsFollowTheResourceAndIdleTimeGreysTheUnhandled) {
    std::vector<UINT> commands;
    const auto count = ::SendMessageW(ToolBar(), TB_BUTTONCOUNT, 0, 0);
    for (int i = 0; i < count; ++i) {
        TBBUTTON button{};
        ::SendMessageW(ToolBar(), TB_GETBUTTON, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(&button));
        commands.push_back((button.fsStyle & BTNS_SEP) != 0 ? 0u
                                                            : static_cast<UINT>(button.idCommand));
    }
    EXPECT_EQ(commands,
              (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT,
                                 ID_EDIT_COPY, ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT}));
    const auto expectStates = [this] {
        for (const UINT command : kButtons) {
            const bool editing =
                command == ID_EDIT_CUT || command == ID_EDIT_COPY || command == ID_EDIT_PASTE;
            EXPECT_EQ(ButtonEnabled(command), !editing) << command;
        }
    };
    expectStates();
    // A selection in an edit box changes nothing: the edit commands have no handler.
    ui::TypeInto(Control(IDC_EDIT_CDV), "12");
    ::SendMessageW(Control(IDC_EDIT_CDV).m_hWnd, EM_SETSEL, 0, -1);
    RunUntilIdle();
    expectStates();

    for (const UINT command : kButtons) {
        ClickButton(command);
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"app:new", "app:open", "doc:save", "view:print",
                                                 "app:about"}));
}

// The button under the pointer shows its command's prompt in the message pane, a greyed one's
// too, and its tooltip names it; off the bar, the pane says "Ready" again.
TEST_F(MainWindowTest, ToolbarButtonUnderThePointerShowsItsPromptAndTooltip) {
    const struct {
        UINT command;
        const char* prompt;
        const char* tooltip;
    } kHovered[] = {
        {ID_FILE_SAVE, "Save the active document", "Save"},
        {ID_FILE_NEW, "Create a new document", "New"},
        {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard", "Cut"},  // greyed
        {ID_APP_ABOUT, "Display program information, version number and copyright", "About"},
    };
    HWND tips = reinterpret_cast<HWND>(::SendMessageW(ToolBar(), TB_GETTOOLTIPS, 0, 0));
    ASSERT_NE(tips, nullptr);
    for (const auto& button : kHovered) {
        SCOPED_TRACE(button.tooltip);
        MovePointer(ToolBar(), ButtonCentre(button.command));
        EXPECT_TRUE(PumpUntil([&] { return MessagePane() == button.prompt; })) << MessagePane();
        RunUntilIdle();  // idle time leaves the prompt alone
        EXPECT_EQ(MessagePane(), button.prompt);
        EXPECT_TRUE(PumpUntil([&] {
            return ::IsWindowVisible(tips) != FALSE && TextOf(tips) == button.tooltip;
        })) << "tooltip: "
            << TextOf(tips);

        MovePointer(View(), Win32POINT{20, 20});
        EXPECT_TRUE(PumpUntil([this] { return MessagePane() == "Ready"; })) << MessagePane();
        EXPECT_TRUE(PumpUntil([tips] { return ::IsWindowVisible(tips) == FALSE; }));
    }
}

// The status bar: the message pane, then the indicators of Caps Lock, Num Lock and Scroll Lock,
// whose text shows exactly while the key's lock is on, in panes whose width never changes.
TEST_F(MainWindowTest, IndicatorPanesShowTheirTextExactlyWhileTheLockIsOn) {
    ASSERT_EQ(::SendMessageW(StatusBar(), SB_GETPARTS, 0, 0), 4);
    int before[4] = {};
    ::SendMessageW(StatusBar(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(before));
    const struct {
        WORD key;
        int pane;
        const char* text;
    } kLocks[] = {{VK_CAPITAL, 1, "CAP"}, {VK_NUMLOCK, 2, "NUM"}, {VK_SCROLL, 3, "SCRL"}};
    for (const auto& lock : kLocks) {
        SCOPED_TRACE(lock.text);
        // Pressed twice: on and off again, or off and on again, as the session had it.
        const bool wasOn = Toggled(lock.key);
        PressKeyboardKey(lock.key);
        ASSERT_TRUE(PumpUntil([&] { return Toggled(lock.key) != wasOn; }));
        RunUntilIdle();
        EXPECT_EQ(Pane(lock.pane), wasOn ? "" : lock.text);
        PressKeyboardKey(lock.key);
        ASSERT_TRUE(PumpUntil([&] { return Toggled(lock.key) == wasOn; }));
        RunUntilIdle();
        EXPECT_EQ(Pane(lock.pane), wasOn ? lock.text : "");
    }
    int after[4] = {};
    ::SendMessageW(StatusBar(), SB_GETPARTS, 4, reinterpret_cast<LPARAM>(after));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(after[i] - after[i - 1], before[i] - before[i - 1]) << i;
    }
}

// DockControlBar puts the toolbar on the left edge, its buttons in one column; dragged off the
// frame by its gripper it floats in a small frame window of its own, owned by the main window,
// which the View menu's toggle hides and shows with it; docked at the top again, the small frame
// is gone.
TEST_F(MainWindowTest, ToolbarDocksLeftAndFloatsInASmallFrameOfItsOwn) {
    CControlBar* bar = ToolBarObject();
    m_frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    RunUntilIdle();
    const Win32RECT left = PlaceInFrame(ToolBar());
    const Win32RECT view = PlaceInFrame(View());
    EXPECT_EQ(left.left, 0);
    EXPECT_LE(left.right, view.left);
    EXPECT_GT(left.bottom - left.top, left.right - left.left);
    for (const UINT command : kButtons) {
        EXPECT_EQ(ButtonRect(command).left, ButtonRect(ID_FILE_NEW).left) << command;
    }

    // The gripper, above the first button, dragged well to the right of the frame: the press
    // where the bar's hit test puts its caption, then the moves and the release that the drag,
    // which holds the mouse, reads.
    Win32RECT frame{};
    ::GetWindowRect(Frame(), &frame);
    Win32RECT client{};
    ::GetClientRect(ToolBar(), &client);
    Win32POINT grip{client.right / 2, -kGripperSize / 2};
    ::ClientToScreen(ToolBar(), &grip);
    ASSERT_EQ(::SendMessageW(ToolBar(), WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTCAPTION);
    const Win32POINT away{frame.right + 150, (frame.top + frame.bottom) / 2};
    ::SetCursorPos(grip.x, grip.y);
    ::PostMessageW(ToolBar(), WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(grip.x, grip.y));
    for (int step = 1; step <= 10; ++step) {
        Win32POINT at{grip.x + (away.x - grip.x) * step / 10,
                      grip.y + (away.y - grip.y) * step / 10};
        ::ScreenToClient(ToolBar(), &at);
        ::PostMessageW(ToolBar(), step < 10 ? WM_MOUSEMOVE : WM_LBUTTONUP,
                       step < 10 ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
    }
    ui::Settle();
    RunUntilIdle();
    ASSERT_TRUE(bar->IsFloating());
    HWND mini = AfxMiniFrameOf(ToolBar());
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(::GetParent(ToolBar()), mini);
    EXPECT_EQ(::GetWindow(mini, GW_OWNER), Frame());
    EXPECT_TRUE(::IsWindowVisible(mini));
    EXPECT_NE(::GetWindowLongW(mini, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    Win32RECT small{};
    ::GetWindowRect(mini, &small);
    EXPECT_GE(small.left, frame.right);
    EXPECT_LT((small.right - small.left) * (small.bottom - small.top),
              (frame.right - frame.left) * (frame.bottom - frame.top) / 4);
    EXPECT_EQ(::GetActiveWindow(), Frame());

    // View, Toolbar hides it with its small frame, and shows it floating again.
    for (const bool shown : {false, true}) {
        InMenu([] { ui::Key({'V', ui::kAlt}); }, {[] { PostKey('T'); }});
        EXPECT_EQ(::IsWindowVisible(mini) != FALSE, shown);
        EXPECT_EQ(::IsWindowVisible(ToolBar()) != FALSE, shown);
        EXPECT_TRUE(bar->IsFloating());
    }

    m_frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    RunUntilIdle();
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(::GetParent(ToolBar()), Frame());
    EXPECT_FALSE(::IsWindow(mini) && ::IsWindowVisible(mini));
    EXPECT_EQ(PlaceInFrame(ToolBar()).top, 0);
}

}  // namespace
