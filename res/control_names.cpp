// Names for the controls that no label of their form names, for screen readers. The
// clock-source list sits under the clock field that "Input Clock :" names, with no
// caption of its own; its name says what it chooses.
#include "res/resources.h"

namespace {

constexpr ControlNameResource kControlNames[] = {
    {IDD_CALCULATOR_FORM, IDC_COMBO_CLOCK, "Clock source"},
};

}  // namespace

std::span<const ControlNameResource> QuarvelControlNames() {
    return kControlNames;
}
