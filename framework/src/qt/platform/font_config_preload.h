// Start-up work that needs no display, done on a thread of its own while the
// application connects to the display.
#pragma once

#include <thread>

// Reading the font configuration (some dozens of XML files) is the largest single cost of
// start-up, and the first font the program uses waits for it. Loading it beside the display
// connection takes it off that path; the font library is thread-safe, and a font used before
// the loading has finished only waits for it or loads the same configuration itself.
//
// Qt's font database releases the configuration when the Qt application is destroyed. Were the
// loading still running then (a run that ends before any window, such as unregistering), the
// database would load a second configuration beside it, and the font library leaks part of
// the one that loses the race. Finish() waits for the loading; call it before the Qt
// application goes.
class AfxFontConfigPreload {
public:
    AfxFontConfigPreload();
    ~AfxFontConfigPreload();
    AfxFontConfigPreload(const AfxFontConfigPreload&) = delete;
    AfxFontConfigPreload& operator=(const AfxFontConfigPreload&) = delete;

    void Finish();

private:
    std::thread m_thread;
};
