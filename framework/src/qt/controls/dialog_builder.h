// Building a dialog template into windows, shared by dialogs and form views.
#pragma once

#include <QFont>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "layer/resources.h"

// The template's font: its typeface where installed, else the system's sans-serif
// font, at the template's point size.
QFont AfxDialogFont(const DialogTemplate& dialogTemplate);

// Dialog units of a font. A horizontal unit is a quarter of the average width of the
// 52 Latin letters, a vertical unit an eighth of the font's height.
struct DialogBaseUnits {
    int cx = 0;  // average character width in pixels
    int cy = 0;  // character height in pixels

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
};

DialogBaseUnits AfxDialogBaseUnits(const QFont& font);

// Creates the template's controls as children of hDialog, in template order (which
// makes the z order and the Tab order), with pixel geometry from the dialog units,
// and gives each edit box and combo box the accessible name of its label (or the
// resources' name for it) and the label's relation to it. FALSE when a control cannot
// be created.
BOOL AfxCreateDialogControls(HWND hDialog, const DialogTemplate& dialogTemplate,
                             const DialogBaseUnits& units);

// The text of the label that names a field: the nearest label to its left on the
// same line, else the nearest label above it that overlaps it horizontally, with no
// other control between the two (a group box's frame aside). Empty when no label does.
std::string AfxFieldLabel(HWND hField);
