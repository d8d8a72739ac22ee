/*
 * Reports an exception in a message box, falling back to the given string id when the exception
 * supplies no text of its own.
 */
#include "layer/exception.h"

#include "layer/message_box.h"

int CException::ReportError(UINT nType, UINT nMessageID) const {
    CString message;
    if (!GetErrorMessage(message)) {
        message.LoadString(nMessageID);
    }
    return AfxMessageBox(message, nType);
}
