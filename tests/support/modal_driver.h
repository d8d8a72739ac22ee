// Drives the modal windows that a command brings up (message boxes, file and print
// dialogs): each step waits for the next modal window, acts on it and, as the step's
// last act, closes it. A modal window that no step answers in time is closed and fails
// the test instead of hanging it.
//
//   ModalDriver driver({[](QWidget* box) { PressButton(box, "&Yes"); }});
//   Command(ID_FILE_NEW);
//   EXPECT_TRUE(driver.AllDone());
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ModalDriver {
public:
    using Step = std::function<void(QWidget* modal)>;

    // Steps run in order, one per modal window that appears.
    explicit ModalDriver(std::vector<Step> steps);
    // One step for every modal window that appears while the driver lives, however
    // many there are (none too).
    struct EveryWindow {};
    ModalDriver(EveryWindow, Step step);
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    // TRUE when every step found its window (with EveryWindow: when no window was left
    // unanswered).
    bool AllDone() const { return (m_repeat || m_next == m_steps.size()) && !m_timedOut; }
    // The window title of each modal window met, in order.
    const std::vector<std::string>& Titles() const { return m_titles; }

private:
    void Poll();

    std::vector<Step> m_steps;
    bool m_repeat = false;
    std::size_t m_next = 0;
    QPointer<QWidget> m_lastModal;
    int m_waited = 0;
    bool m_timedOut = false;
    std::vector<std::string> m_titles;
    std::shared_ptr<bool> m_token;
};

// The text of a message box.
std::string MessageText(QWidget* box);
// Presses a message box's button with this text ("&Yes", "OK", ...).
void PressButton(QWidget* dialog, const QString& text);
// Types a name into a file dialog's name field and presses Enter.
void EnterFileName(QWidget* fileDialog, const QString& name);
// In the print dialog: print to this PDF file instead of the printer.
void ChoosePrintToFile(QWidget* printDialog, const QString& path);
// The name a file dialog proposes: its folder and its name field.
QString ProposedFileName(QWidget* fileDialog);
