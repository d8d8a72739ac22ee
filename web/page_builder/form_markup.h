// The calculator form as HTML, made from the same dialog template and list items that the window
// program builds its form from, so the page never restates a text, a position or a list item.
//
//   const std::string html = FormMarkup(kCalculatorForm, dialogInitBytes);
//
// Every control keeps its template rectangle in dialog units (CSS variables --x, --y, --w, --h
// that the page's style sheet turns into pixels) and gets the element id that the page's script
// looks it up by. Fields are named by the label that names them in the window: the nearest label
// to their left on the same line, else the nearest label above them.
#pragma once

#include <span>
#include <stdexcept>
#include <string>

#include "layer/resources.h"

// A template or list item that the page cannot show.
class FormMarkupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws FormMarkupError for a control the page has no element for, malformed list data, or a
// list item for a control that is no combo box.
std::string FormMarkup(const DialogTemplate& form, std::span<const BYTE> dialogInit);
