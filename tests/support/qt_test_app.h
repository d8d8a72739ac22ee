// The Qt application of a GUI test program. Such a program links quarvel_test_support,
// whose main() makes one QApplication (on the platform that QT_QPA_PLATFORM names,
// offscreen under ctest) after the program's own test environments have been set up,
// and before the first test. It is named "Quarvel", as the program names itself.
#pragma once

// Deletes the application after the last test, instead of leaving it to the end of the
// process, so that a leak check sees what of ours was only held through it. Only for a
// program whose tests leave no window of the layer alive (the windows' objects would
// outlive their widgets).
void DeleteQtApplicationAfterTheLastTest();
