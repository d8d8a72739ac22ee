// Inside the layer: what assistive technology hears of the controls of a dialog, where
// Qt's own account of a widget differs from the control it realises.
#pragma once

// Installs, once, the accessibility of the layer's controls:
// - radio buttons and check boxes have their own roles whatever Qt's exclusivity, and
//   their action is a click, as with the mouse (the parent hears BN_CLICKED);
// - a group box is the group of the radio buttons and check boxes inside its frame;
// - a combo box is named by its label (or the resources' name), its value the field;
void AfxInstallControlAccessibility();
