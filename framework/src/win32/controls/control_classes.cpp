// The controls are the system's own: the dialog manager and CreateWindowEx make "Button",
// "Edit", "Static" and "ComboBox" by those names; the bars and tips are the common controls'.
#include "system/win32_api.h"

void AfxRegisterControlClasses() {
    static const bool registered = [] {
        INITCOMMONCONTROLSEX classes{};
        classes.dwSize = sizeof(classes);
        classes.dwICC = ICC_STANDARD_CLASSES | ICC_BAR_CLASSES | ICC_WIN95_CLASSES;
        return ::InitCommonControlsEx(&classes) != FALSE;
    }();
    (void)registered;
}
