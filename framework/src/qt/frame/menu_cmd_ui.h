// The update request of a menu item while its drop-down menu opens: what the command
// route decides (enabled, checked, text) is put on the item at m_pMenu, m_nIndex.
#pragma once

#include "layer/cmd_target.h"

class CMenuCmdUI : public CCmdUI {
protected:
    void ApplyEnable(BOOL bOn) override;
    void ApplyCheck(int nCheck) override;
    void ApplyText(LPCTSTR lpszText) override;
};
