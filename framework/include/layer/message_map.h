// Message and command tables: one static table per class, chained to the base
// class's table and searched most derived class first.
//
//   class CMyView : public CFormView {
//       DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyView, CFormView)
//       ON_WM_CREATE()
//       ON_BN_CLICKED(IDC_GO, &CMyView::OnGo)
//       ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
//   END_MESSAGE_MAP()
#pragma once

#include "layer/afx_messages.h"
#include "layer/afx_types.h"

class CCmdTarget;
class CCmdUI;

// What a table entry's handler receives, and where it leaves its result.
struct AFX_MSGCALL {
    // The id that matched the entry. The range and _EX thunks pass it to the handler, so one
    // handler can tell which id of its range arrived.
    UINT nID = 0;
    int nCode = 0;
    void* pExtra = nullptr;  // the CCmdUI of an update request
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    // The ON_MESSAGE and ON_WM_CREATE thunks store the handler's return value here. The command
    // and notification thunks leave it at 0.
    LRESULT lResult = 0;
};

// Calls the member function of one entry; FALSE means "not handled after all".
using AFX_PMSG = BOOL (*)(CCmdTarget* pTarget, AFX_MSGCALL& call);

// Single-id macros put the same id in nID and nLastID, so an entry covers the inclusive range
// nID..nLastID. The window-message macros store 0 for the code and both ids.
struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // WM_COMMAND for commands and control notifications
    UINT nCode;     // notification code, or CN_UPDATE_COMMAND_UI
    UINT nID;       // first command or control id
    UINT nLastID;   // last id of a range
    AFX_PMSG pfn;   // null ends the table
};

// pfnGetBaseMap yields the base class's map, so following it from a derived map walks up the
// classes. lpEntries points at the first entry of an array that ends with the null-pfn entry.
struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Declares the class's own map getter as static, so that a derived class's BEGIN_MESSAGE_MAP can
// name it as its base map. It also overrides GetMessageMap, so the class must derive from one that
// declares it virtual. It ends at private:, so members written after it are private unless another
// access label follows.
#define DECLARE_MESSAGE_MAP()                         \
protected:                                            \
    static const AFX_MSGMAP* GetThisMessageMap();     \
    const AFX_MSGMAP* GetMessageMap() const override; \
                                                      \
private:

// ThisClass is the type the thunks cast their target to, and TheBaseClass is what END_MESSAGE_MAP
// chains to. The macro opens the static entry array, and each ON_ macro that follows adds one
// entry ending in a comma. The thunks are lambdas inside a member function, so they can call
// protected or private handlers.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)          \
    const AFX_MSGMAP* theClass::GetMessageMap() const { \
        return GetThisMessageMap();                     \
    }                                                   \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {   \
        using ThisClass [[maybe_unused]] = theClass;    \
        using TheBaseClass = baseClass;                 \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {
// Closes the array with the terminator (pfn null) and builds the map that links this class's
// entries to the base class's GetThisMessageMap. Both are function-local statics, made once on the
// first call and shared by every object of the class.
#define END_MESSAGE_MAP()                                                                        \
    { 0, 0, 0, 0, nullptr }                                                                      \
    }                                                                                            \
    ;                                                                                            \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &messageEntries[0]}; \
    return &messageMap;                                                                          \
    }

// The body of a handler thunk: `self` is the object, `call` the message.
#define QUARVEL_MSG_THUNK(body)                              \
    [](CCmdTarget* pTarget_, AFX_MSGCALL& call) -> BOOL {    \
        ThisClass* self = static_cast<ThisClass*>(pTarget_); \
        (void)self;                                          \
        (void)call;                                          \
        body                                                 \
    }

// Commands (menu, toolbar, accelerator) and control notifications.
#define ON_COMMAND(id, memberFxn)                                                                \
    {                                                                                            \
        WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), \
            QUARVEL_MSG_THUNK((self->*(memberFxn))(); return TRUE;)                              \
    }                                                                                            \
    ,

// BOOL handler(UINT nID): FALSE lets the command go on along the route.
#define ON_COMMAND_EX(id, memberFxn)                                                             \
    {                                                                                            \
        WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(id), static_cast<UINT>(id), \
            QUARVEL_MSG_THUNK(return (self->*(memberFxn))(call.nID);)                            \
    }                                                                                            \
    ,

// The handler's own return value is not used; the thunk returns TRUE, so a matched id counts as
// handled. With idFirst 100 and idLast 103, a command 102 calls the handler with 102.
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)                           \
    {                                                                          \
        WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(idFirst), \
            static_cast<UINT>(idLast),                                         \
            QUARVEL_MSG_THUNK((self->*(memberFxn))(call.nID); return TRUE;)    \
    }                                                                          \
    ,

// The handler's BOOL is passed through unchanged. FALSE makes this entry count as not handled, so
// the command goes on along the route.
#define ON_COMMAND_EX_RANGE(idFirst, idLast, memberFxn)                                          \
    {                                                                                            \
        WM_COMMAND, static_cast<UINT>(CN_COMMAND), static_cast<UINT>(idFirst),                   \
            static_cast<UINT>(idLast), QUARVEL_MSG_THUNK(return (self->*(memberFxn))(call.nID);) \
    }                                                                                            \
    ,

// The CCmdUI travels as void* in call.pExtra and is cast back here. The thunk returns TRUE
// whatever the handler does to the item.
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                            \
    {                                                                                  \
        WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(id),    \
            static_cast<UINT>(id),                                                     \
            QUARVEL_MSG_THUNK((self->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra)); \
                              return TRUE;)                                            \
    }                                                                                  \
    ,

// The handler receives only the CCmdUI, not a separate id, so it must tell the ids of the range
// apart through that object.
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)                           \
    {                                                                                    \
        WM_COMMAND, static_cast<UINT>(CN_UPDATE_COMMAND_UI), static_cast<UINT>(idFirst), \
            static_cast<UINT>(idLast),                                                   \
            QUARVEL_MSG_THUNK((self->*(memberFxn))(static_cast<CCmdUI*>(call.pExtra));   \
                              return TRUE;)                                              \
    }                                                                                    \
    ,

// The entry is stored with the notification code instead of CN_COMMAND. The handler takes no
// arguments, so it does not learn which id sent the notification.
#define ON_CONTROL(code, id, memberFxn)                                                    \
    {                                                                                      \
        WM_COMMAND, static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(id), \
            QUARVEL_MSG_THUNK((self->*(memberFxn))(); return TRUE;)                        \
    }                                                                                      \
    ,

// Each of these shorthands fixes the notification code; a handler bound with ON_BN_CLICKED is
// called for BN_CLICKED from that id only.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)

// Window messages.
#define ON_MESSAGE(message, memberFxn)                                                       \
    {                                                                                        \
        static_cast<UINT>(message), 0, 0, 0,                                                 \
            QUARVEL_MSG_THUNK(call.lResult = (self->*(memberFxn))(call.wParam, call.lParam); \
                              return TRUE;)                                                  \
    }                                                                                        \
    ,

// The class must have OnCreate taking an LPCREATESTRUCT. lParam is reinterpreted as that pointer,
// and OnCreate's int (-1 to refuse the window, as in the frame example) becomes lResult.
#define ON_WM_CREATE()                                                                           \
    {                                                                                            \
        WM_CREATE, 0, 0, 0,                                                                      \
            QUARVEL_MSG_THUNK(call.lResult =                                                     \
                                  self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)); \
                              return TRUE;)                                                      \
    }                                                                                            \
    ,

// Calls a no-argument OnDestroy found by name in ThisClass, so the nearest class that declares one
// is used.
#define ON_WM_DESTROY()                                                         \
    { WM_DESTROY, 0, 0, 0, QUARVEL_MSG_THUNK(self->OnDestroy(); return TRUE;) } \
    ,

// Same form as ON_WM_DESTROY: a no-argument OnClose found in ThisClass, and the message counts as
// handled.
#define ON_WM_CLOSE()                                                       \
    { WM_CLOSE, 0, 0, 0, QUARVEL_MSG_THUNK(self->OnClose(); return TRUE;) } \
    ,

// wParam goes through as the first argument. The low word of lParam is the second and the high
// word the third: lParam 0x00C80320 gives 0x320 = 800 and 0xC8 = 200.
#define ON_WM_SIZE()                                                                          \
    {                                                                                         \
        WM_SIZE, 0, 0, 0,                                                                     \
            QUARVEL_MSG_THUNK(self->OnSize(static_cast<UINT>(call.wParam),                    \
                                           LOWORD(static_cast<std::uintptr_t>(call.lParam)),  \
                                           HIWORD(static_cast<std::uintptr_t>(call.lParam))); \
                              return TRUE;)                                                   \
    }                                                                                         \
    ,
