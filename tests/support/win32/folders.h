#pragma once

// Files and folders for Windows test programs: a folder of the test's own, what a folder holds,
// a file's bytes, and the Windows name of a file that the build on the host names.
#include <string>
#include <vector>

namespace quarvel::test {

// A new, empty folder under the user's temporary folder, removed with all it holds when this
// goes away.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::wstring& Path() const { return m_path; }

private:
    std::wstring m_path;
};

bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
// Every file and folder below the folder, relative to it, sorted; folders end in a backslash.
std::vector<std::wstring> FolderListing(const std::wstring& folder);
std::string FileBytes(const std::wstring& path);
void WriteFileBytes(const std::wstring& path, const std::string& bytes);
void RemoveFolderTree(const std::wstring& folder);

// A file that the build names by its host path (a path from CMake): under Wine, its name in
// Windows's name space; on Windows the path is a Windows path already.
std::wstring WindowsPathOfBuildFile(const std::string& path);

}  // namespace quarvel::test
