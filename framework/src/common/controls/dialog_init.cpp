/*
 * Turns dialog-initialisation data into records and sends each record to its control in a dialog.
 * AfxApplyDialogInit parses the whole buffer with AfxParseDialogInit before anything is sent, so a
 * malformed buffer adds no items at all. It then finds each control by id and maps the stored
 * message through RecordMessage before sending the item's text. Parsing reads little-endian fields
 * and turns the single-byte text into UTF-8 for the controls.
 */
#include "controls/dialog_init.h"

#include "layer/afx_messages.h"
#include "layer/wnd.h"

namespace {

// The 16-bit messages that dialog-initialisation data stores for list items.
constexpr UINT kStoredComboAddString = 0x0403;

// The message a stored record means today.
std::optional<UINT> RecordMessage(UINT stored) {
    // Both the stored 16-bit value and today's CB_ADDSTRING mean CB_ADDSTRING. Any other message
    // gives no value, which makes the apply step fail.
    if (stored == kStoredComboAddString || stored == CB_ADDSTRING) {
        return CB_ADDSTRING;
    }
    return std::nullopt;
}

unsigned ReadLittleEndian(std::span<const BYTE> bytes) {
    unsigned value = 0;
    // The last byte is the most significant. Walking from the end, the bytes {0x34, 0x12} give
    // 0x12 and then 0x1234.
    for (size_t i = bytes.size(); i > 0; --i) {
        value = (value << 8) | bytes[i - 1];
    }
    return value;
}

// Each byte is the character of that number, up to the first zero byte; those from 0x80 up
// take two bytes in UTF-8.
std::string Latin1ToUtf8(std::span<const BYTE> text) {
    std::string utf8;
    for (const BYTE c : text) {
        if (c == 0) {
            break;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // Latin-1 byte 0xE9 becomes 0xC3 (0xC0 | 3) followed by 0xA9 (0x80 | 0x29).
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

}  // namespace

std::optional<std::vector<DialogInitRecord>> AfxParseDialogInit(std::span<const BYTE> data) {
    std::vector<DialogInitRecord> records;
    size_t at = 0;
    while (true) {
        // 'at' never passes data.size(), because it only moves past bytes already checked, so this
        // subtraction cannot wrap.
        if (data.size() - at < 2) {
            return std::nullopt;
        }
        const unsigned id = ReadLittleEndian(data.subspan(at, 2));
        if (id == 0) {
            return records;
        }
        if (data.size() - at < 8) {
            return std::nullopt;
        }
        const unsigned message = ReadLittleEndian(data.subspan(at + 2, 2));
        // For example, the header bytes 01 00 03 04 06 00 00 00 give control 1, message 0x0403 and
        // 6 bytes of text.
        const unsigned length = ReadLittleEndian(data.subspan(at + 4, 4));
        at += 8;
        // The length counts the terminating zero, so it must be at least 1 and its last byte must
        // be zero; the stored text leaves that byte out. The control id is kept as a signed 16-bit
        // value, so 0xFFFF becomes -1.
        if (length == 0 || data.size() - at < length || data[at + length - 1] != 0) {
            return std::nullopt;
        }
        // Single-byte text: Latin-1, carried on as UTF-8.
        records.push_back(DialogInitRecord{static_cast<int>(static_cast<short>(id)), message,
                                           Latin1ToUtf8(data.subspan(at, length - 1))});
        at += length;
    }
}

BOOL AfxApplyDialogInit(HWND hDialog, std::span<const BYTE> data) {
    // Empty data means no records and counts as success, matching the empty span that
    // AfxFindDialogInit gives for an id it does not have.
    if (data.empty()) {
        return TRUE;
    }
    const auto records = AfxParseDialogInit(data);
    CWnd* dialog = CWnd::FromHandle(hDialog);
    if (!records || dialog == nullptr) {
        return FALSE;
    }
    for (const DialogInitRecord& record : *records) {
        CWnd* control = dialog->GetDlgItem(record.controlId);
        const std::optional<UINT> message = RecordMessage(record.message);
        if (control == nullptr || !message) {
            return FALSE;
        }
        const LRESULT result =
            control->SendMessage(*message, 0, reinterpret_cast<LPARAM>(record.text.c_str()));
        // A negative result stops the pass at this record; items already added stay in their
        // lists.
        if (result < 0) {
            return FALSE;
        }
    }
    return TRUE;
}
