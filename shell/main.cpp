// The program's entry: hands the resources to the layer, which runs theApp.
#include "layer/app.h"
#include "layer/resources.h"
#include "res/resources.h"
#include "shell/help_and_version.h"
#include "shell/quarvel_app.h"

int main(int argc, char** argv) {
    // theApp lives in the shell library; naming it here also makes the linker take it in.
    if (AfxGetApp() != &theApp) {
        return 1;
    }
    AfxSetResources(QuarvelResources());
    if (const auto status = AnswerHelpOrVersion(argc, argv, *QuarvelResources().version)) {
        return *status;
    }
    AfxSetDesktopFileName(QUARVEL_APP_ID);
    return AfxWinMain(argc, argv);
}
