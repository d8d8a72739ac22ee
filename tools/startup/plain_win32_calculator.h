// The ids that plain_win32_calculator.rc and plain_win32_calculator.cpp share: the same numbers
// as the program's own (res/resource_ids.h, the layer's command ids), written out again here
// because this comparison program stands on Win32 alone. The resource compiler reads this file
// too, so it holds plain #defines only.
#pragma once

#define IDR_MAINFRAME 128
#define IDD_CALCULATOR_FORM 101

#define IDC_STATIC -1
#define IDC_COMBO_CLOCK 1000
#define IDC_RADIO_X1 1001
#define IDC_RADIO_X8 1002
#define IDC_RADIO_X16 1003
#define IDC_RADIO_X32 1004
#define IDC_RADIO_MMCRH 1005
#define IDC_EDIT_CLOCK 1006
#define IDC_EDIT_MMCRH 1007
#define IDC_COMBO_BAUD 1008
#define IDC_EDIT_CDV 1009
#define IDC_BUTTON_CALC_CDV 1010
#define IDC_BUTTON_CALC_BAUD 1011
#define IDC_EDIT_BAUD 1012
#define IDC_EDIT_BCR 1013

#define ID_FILE_NEW 57600
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_PRINT_SETUP 57606
#define ID_FILE_PRINT 57607
#define ID_FILE_PRINT_PREVIEW 57609
#define ID_FILE_MRU_FILE1 57616
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393
#define AFX_IDW_TOOLBAR 59392
#define AFX_IDW_STATUS_BAR 59393
