/*
 * The calculator form's view. The message map sends the two combo changes, the MMCRH radio and the
 * two calculate buttons to handlers, and sends the print commands to CView. DoDataExchange binds
 * the control members, and the handlers rely on that binding. OnInitialUpdate puts the controls
 * back to the form defaults. OnCommand runs for every command, so rate tips are dropped as soon as
 * the inputs or results they describe change.
 */
#include "form/quarvel_view.h"

#include "calc/number_text.h"
#include "calc/presets.h"
#include "form/form_defaults.h"
#include "form/prescaler_buttons.h"
#include "layer/afx_ids.h"
#include "layer/dialog.h"
#include "layer/frame_wnd.h"

IMPLEMENT_DYNCREATE(CQuarvelView, CFormView)

BEGIN_MESSAGE_MAP(CQuarvelView, CFormView)
ON_WM_CREATE()
ON_CBN_SELCHANGE(IDC_COMBO_CLOCK, &CQuarvelView::OnSelchangeComboClock)
ON_CBN_SELCHANGE(IDC_COMBO_BAUD, &CQuarvelView::OnSelchangeComboBaud)
ON_BN_CLICKED(IDC_RADIO_MMCRH, &CQuarvelView::OnRadioMmcrh)
ON_BN_CLICKED(IDC_BUTTON_CALC_CDV, &CQuarvelView::OnButtonCalcCdv)
ON_BN_CLICKED(IDC_BUTTON_CALC_BAUD, &CQuarvelView::OnButtonCalcBaud)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CQuarvelView::CQuarvelView() : CFormView(CQuarvelView::IDD) {}

CQuarvelView::~CQuarvelView() = default;

BOOL CQuarvelView::PreCreateWindow(CREATESTRUCT& cs) {
    return CFormView::PreCreateWindow(cs);
}

BOOL CQuarvelView::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The base handler runs first, so ClearStaleRateTips sees the fields as the notification's
    // handler left them.
    const BOOL handled = CFormView::OnCommand(wParam, lParam);
    // Control notifications carry the control; menu and key commands don't change the form.
    if (lParam != 0) {
        ClearStaleRateTips();
    }
    return handled;
}

int CQuarvelView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CFormView::OnCreate(lpCreateStruct) == -1) {
        return -1;
    }
    return 0;
}

void CQuarvelView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EDIT_BCR, m_editBcr);
    DDX_Control(pDX, IDC_EDIT_MMCRH, m_editMmcrh);
    DDX_Control(pDX, IDC_EDIT_BAUD, m_editBaud);
    DDX_Control(pDX, IDC_EDIT_CDV, m_editCdv);
    DDX_Control(pDX, IDC_COMBO_CLOCK, m_comboClock);
    DDX_Control(pDX, IDC_COMBO_BAUD, m_comboBaud);
    DDX_Control(pDX, IDC_EDIT_CLOCK, m_editClock);
}

void CQuarvelView::OnInitialUpdate() {
    CFormView::OnInitialUpdate();
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->RecalcLayout(TRUE);
    }
    ResizeParentToFit(TRUE);

    // The clock field is then filled from the default source's preset; if there were none,
    // value_or(0) would write "0".
    m_comboClock.SendMessage(CB_SETCURSEL, kDefaultClockSource);
    m_comboBaud.SendMessage(CB_SETCURSEL, kDefaultBaudIndex);
    // Each button is set explicitly, so only the default choice ends up checked, whatever an
    // earlier document left.
    for (const PrescalerButton& prescaler : kPrescalerButtons) {
        if (CWnd* button = GetDlgItem(prescaler.id)) {
            button->SendMessage(
                BM_SETCHECK, prescaler.choice == kDefaultPrescaler ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    // Disabled because the default prescaler is not MMCRH; OnRadioMmcrh enables it again.
    m_editMmcrh.EnableWindow(FALSE);
    const auto clock = quarvel::ClockPresetFrequency(kDefaultClockSource);
    m_editClock.SetWindowText(quarvel::FormatDecimal(clock.value_or(0)).c_str());
    // New and Open put the inputs back without notifications from the controls.
    ClearStaleRateTips();
}

void CQuarvelView::OnSelchangeComboClock() {
    // With no selection (the user typed into the list's field) there is no preset,
    // and the clock field keeps what it holds.
    const auto frequency = quarvel::ClockPresetFrequency(m_comboClock.GetCurSel());
    // With no selection GetCurSel gives -1, for which ClockPresetFrequency returns no value here.
    if (frequency) {
        m_editClock.SetWindowText(quarvel::FormatDecimal(*frequency).c_str());
    }
}

void CQuarvelView::OnSelchangeComboBaud() {
    if (m_comboBaud.GetCurSel() == quarvel::kOtherBaudIndex) {
        // Choosing OTHER starts the baud field at "0" for the user to overwrite.
        m_editBaud.SetWindowText("0");
    }
}

void CQuarvelView::OnRadioMmcrh() {
    const CWnd* mmcrhButton = GetDlgItem(IDC_RADIO_MMCRH);
    // A button that cannot be found counts as unchecked, which leaves the field disabled.
    const bool checked = mmcrhButton != nullptr && mmcrhButton->SendMessage(BM_GETCHECK) != 0;
    m_editMmcrh.EnableWindow(checked ? TRUE : FALSE);
}
