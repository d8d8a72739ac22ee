// The window classes of the controls ("Button", "Edit", "Static", "ComboBox").
#pragma once

// Registers the four classes once; creating a control or building a dialog template
// calls it first.
void AfxRegisterControlClasses();
