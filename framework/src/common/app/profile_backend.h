// Inside the layer: the store that keeps the application's profile between runs, which each
// realisation provides (the Qt one an INI file under the configuration folder, see
// qt/app/profile_store.h; a Windows one the registry).
//
// CWinApp's profile functions (common/app/app_profile.cpp) keep the rules that are the same
// everywhere: which names count as given, the defaults, the range of a number, what a null
// entry or value removes, and that the standard settings reach the store in one batch. The
// store only holds values, under "section" and "entry", and says whether it could write them.
#pragma once

#include <memory>
#include <optional>
#include <string>

class CWinApp;

class AfxProfileBackend {
public:
    AfxProfileBackend() = default;
    AfxProfileBackend(const AfxProfileBackend&) = delete;
    AfxProfileBackend& operator=(const AfxProfileBackend&) = delete;
    virtual ~AfxProfileBackend() = default;

    // Whether the application's names still put the profile here (the place follows
    // SetRegistryKey and the environment of the moment).
    virtual bool IsAt(const CWinApp& app) const = 0;

    // A value, changes not yet written included. As text: none when the value is missing,
    // unreadable or not text; bytes that are not UTF-8 come back as they were written.
    virtual std::optional<std::string> GetString(const std::string& section,
                                                 const std::string& entry) = 0;
    // As a whole number: none when the value is missing or does not read as one.
    virtual std::optional<long long> GetNumber(const std::string& section,
                                               const std::string& entry) = 0;

    // Changes. Outside a batch each is written at once; false when it could not be, and then it
    // is dropped. Inside a batch they wait for EndBatch.
    virtual bool SetString(const std::string& section, const std::string& entry,
                           const std::string& value) = 0;
    virtual bool SetNumber(const std::string& section, const std::string& entry, int value) = 0;
    virtual bool RemoveEntry(const std::string& section, const std::string& entry) = 0;
    virtual bool RemoveSection(const std::string& section) = 0;

    // Changes made between the two are written together in one step when the outermost batch
    // ends; false when they could not be, and then they are all dropped.
    virtual void BeginBatch() = 0;
    virtual bool EndBatch() = 0;

    // Deletes the profile with everything in it; true when no profile is left (also when there
    // was none).
    virtual bool RemoveAll() = 0;
};

// The store where the application's names put its profile now.
std::unique_ptr<AfxProfileBackend> AfxOpenProfileBackend(const CWinApp& app);
