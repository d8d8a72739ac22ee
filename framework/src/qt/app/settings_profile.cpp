// The profile on Qt: the store of profile_store.h behind the layer's AfxProfileBackend. What the
// store holds is a QVariant as QSettings reads it back; here it is turned into the text and
// numbers that CWinApp's profile functions deal in.
#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include "app/profile_backend.h"
#include "app/profile_store.h"
#include "windows/window_class.h"

namespace {

QString Text(const std::string& text) {
    return AfxQString(text.c_str());
}

class AfxSettingsProfile final : public AfxProfileBackend {
public:
    explicit AfxSettingsProfile(const CWinApp& app) : m_store(app) {}

    bool IsAt(const CWinApp& app) const override { return m_store.IsAt(app); }

    std::optional<std::string> GetString(const std::string& section,
                                         const std::string& entry) override {
        const QVariant value = m_store.Value(Text(section), Text(entry));
        if (value.typeId() == QMetaType::QString) {
            return value.toString().toStdString();
        }
        // Bytes that are not UTF-8 (a file's name, say) are kept as bytes.
        if (value.typeId() == QMetaType::QByteArray) {
            return value.toByteArray().toStdString();
        }
        // An unquoted text with commas in a hand-edited file reads as a list.
        if (value.typeId() == QMetaType::QStringList) {
            return value.toStringList().join(',').toStdString();
        }
        return std::nullopt;
    }

    std::optional<long long> GetNumber(const std::string& section,
                                       const std::string& entry) override {
        bool ok = false;
        const qlonglong number = m_store.Value(Text(section), Text(entry)).toLongLong(&ok);
        return ok ? std::optional<long long>(number) : std::nullopt;
    }

    bool SetString(const std::string& section, const std::string& entry,
                   const std::string& value) override {
        // Text is stored as text; other bytes as bytes, which the file writes as escapes.
        const QString text = Text(value);
        const QByteArray bytes(value.data(), static_cast<qsizetype>(value.size()));
        return m_store.SetValue(Text(section), Text(entry),
                                text.toUtf8() == bytes ? QVariant(text) : QVariant(bytes));
    }

    bool SetNumber(const std::string& section, const std::string& entry, int value) override {
        return m_store.SetValue(Text(section), Text(entry), QVariant(value));
    }

    bool RemoveEntry(const std::string& section, const std::string& entry) override {
        return m_store.RemoveEntry(Text(section), Text(entry));
    }

    bool RemoveSection(const std::string& section) override {
        return m_store.RemoveSection(Text(section));
    }

    void BeginBatch() override { m_store.BeginBatch(); }
    bool EndBatch() override { return m_store.EndBatch(); }
    bool RemoveAll() override { return m_store.RemoveAll(); }

private:
    AfxProfileStore m_store;
};

}  // namespace

std::unique_ptr<AfxProfileBackend> AfxOpenProfileBackend(const CWinApp& app) {
    return std::make_unique<AfxSettingsProfile>(app);
}
