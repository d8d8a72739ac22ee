// main() of the GUI test programs: GoogleTest with one Qt application.
#include <gtest/gtest.h>

#include <QApplication>

#include "tests/support/qt_test_app.h"

namespace {

bool g_deleteAtEnd = false;

class QtApplication : public ::testing::Environment {
public:
    QtApplication(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}

    void SetUp() override {
        m_app = new QApplication(m_argc, m_argv);
        QCoreApplication::setApplicationName(QStringLiteral("Quarvel"));
    }
    void TearDown() override {
        if (g_deleteAtEnd) {
            delete m_app;
        }
    }

private:
    int& m_argc;
    char** m_argv;
    QApplication* m_app = nullptr;
};

}  // namespace

void DeleteQtApplicationAfterTheLastTest() {
    g_deleteAtEnd = true;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Added last, so set up last: environments that the test files register (a print
    // scheduler that Qt must find when it first asks for printers) come before it.
    ::testing::AddGlobalTestEnvironment(new QtApplication(argc, argv));
    return RUN_ALL_TESTS();
}
