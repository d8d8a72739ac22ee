// The document type's registration with the desktop, on Linux.
#include "layer/app.h"

// The program never registers its document type with the desktop, so there is
// nothing of it to remove.
void CWinApp::UnregisterShellFileTypes() {}
