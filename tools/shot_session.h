// What the picture tools share: the real application started in the tool's own process, as the
// program starts it, with its settings in a temporary folder; waiting for the window to settle;
// saving a picture. Each tool makes one ShotSession in main() and draws from the window it gives.
#pragma once

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTemporaryDir>

class QWidget;

// Lets Qt handle what is waiting for this long, so that layouts, tips and popups have shown.
void Settle(int milliseconds);

// The settings folder, named in the environment before Qt starts, since Qt reads it once.
struct ShotSettings {
    ShotSettings();
    QTemporaryDir settingsFolder;
};

class ShotSession : private ShotSettings {
public:
    // tool: the tool's name, for its messages.
    ShotSession(int& argc, char** argv, const char* tool);
    ~ShotSession();

    // The application's main window after InitInstance, or null (with a message) when it did not
    // start.
    QWidget* StartApplication();

    // A control of the calculator form by its id.
    static QWidget* FormControl(int id);

    // Saves picture as folder/name in PNG and prints its path and size; false with a message
    // when it cannot be written.
    bool Save(const QPixmap& picture, const QDir& folder, const char* name) const;

private:
    const char* m_tool;
    QApplication m_app;
    char* m_programArgs[2];
    bool m_started = false;
};
