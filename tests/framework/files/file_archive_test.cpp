// Files and archives on real files: what a reader shares, when a new file replaces
// the old one, and the texts of the failures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

#include "layer/archive.h"
#include "layer/file.h"

namespace {

// Returns "<missing>" when the file cannot be opened, so an absent file fails the comparisons
// instead of reading as empty.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class Files : public ::testing::Test {
protected:
    std::string Path(const char* name) const {
        return m_dir.filePath(QString::fromUtf8(name)).toStdString();
    }
    void Write(const char* name, const QByteArray& bytes) const {
        QFile file(QString::fromStdString(Path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList Listing() const {
        // Hidden files are listed too, so a temporary file left beside the real one would show.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    QTemporaryDir m_dir;
};

TEST_F(Files, ANewFileReplacesTheOldOneOnlyWhenClosed) {
    Write("doc", "old");
    {
        CFile file;
        ASSERT_TRUE(file.Open(Path("doc").c_str(), CFile::modeCreate | CFile::modeWrite));
        file.Write("new", 3);
        // With modeCreate, writes go elsewhere until Close: the old contents stay readable
        // meanwhile, and Close puts the new file in place.
        EXPECT_EQ(Contents(QString::fromStdString(Path("doc"))), "old");
        file.Close();
    }
    EXPECT_EQ(Contents(QString::fromStdString(Path("doc"))), "new");
    {
        CFile abandoned;  // goes without Close, as when a save throws
        ASSERT_TRUE(abandoned.Open(Path("doc").c_str(), CFile::modeCreate | CFile::modeWrite));
        abandoned.Write("lost", 4);
    }
    // A file destroyed without Close leaves the last closed contents and, by the listing, no extra
    // file.
    EXPECT_EQ(Contents(QString::fromStdString(Path("doc"))), "new");
    EXPECT_EQ(Listing(), QStringList{"doc"});
}

TEST_F(Files, AReaderDeniesWritersAndAWriterDeniesEveryone) {
    Write("doc", "x");
    CFile reader;
    // Readers with shareDenyWrite can open together. An exclusive writer is refused with
    // sharingViolation while a reader is open, and while that writer holds the file a reader is
    // refused the same way.
    ASSERT_TRUE(reader.Open(Path("doc").c_str(), CFile::modeRead | CFile::shareDenyWrite));
    CFile otherReader;
    EXPECT_TRUE(otherReader.Open(Path("doc").c_str(), CFile::modeRead | CFile::shareDenyWrite));
    otherReader.Close();
    CFile writer;
    CFileException error;
    EXPECT_FALSE(writer.Open(Path("doc").c_str(),
                             CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    reader.Close();

    ASSERT_TRUE(writer.Open(Path("doc").c_str(),
                            CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    EXPECT_FALSE(reader.Open(Path("doc").c_str(), CFile::modeRead | CFile::shareDenyWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    writer.Abort();
}

// Each cause has its text, naming the full path.
TEST_F(Files, FailuresNameTheFullPath) {
    QDir(m_dir.path()).mkdir("folder");
    const std::string tooLong(256, 'n');  // one byte more than the file system takes
    struct Case {
        const char* name;
        UINT flags;
        int cause;
        const char* text;
    };
    // Each case expects a cause and a message with %1 replaced by the full path from Path. A
    // folder fails as invalidFile both for writing and for reading.
    const Case cases[] = {
        {"missing", CFile::modeRead, CFileException::fileNotFound, "%1 was not found."},
        {"no-such-folder/doc", CFile::modeCreate | CFile::modeWrite, CFileException::badPath,
         "The folder of %1 does not exist, or the path is not valid."},
        {"folder", CFile::modeCreate | CFile::modeWrite, CFileException::invalidFile,
         "%1 is not a file that can be read or written."},
        {"folder", CFile::modeRead, CFileException::invalidFile,
         "%1 is not a file that can be read or written."},
        {tooLong.c_str(), CFile::modeCreate | CFile::modeWrite, CFileException::badPath,
         "The folder of %1 does not exist, or the path is not valid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(Path(c.name).c_str(), c.flags, &error));
        EXPECT_EQ(error.m_cause, c.cause);
        CString message;
        error.GetErrorMessage(message);
        EXPECT_EQ(message.str(), QString::fromUtf8(c.text)
                                     .replace("%1", QString::fromStdString(Path(c.name)))
                                     .toStdString());
    }
    EXPECT_EQ(Listing(), QStringList{});  // no temporary file is left behind
    const struct {
        int osError;
        int cause;
    } mapped[] = {{EACCES, CFileException::accessDenied},
                  {ENOSPC, CFileException::diskFull},
                  {EMFILE, CFileException::tooManyOpenFiles},
                  {EIO, CFileException::hardIO},
                  {EWOULDBLOCK, CFileException::sharingViolation}};
    // OsErrorToException maps each errno value to its cause; EWOULDBLOCK becomes sharingViolation.
    for (const auto& m : mapped) {
        EXPECT_EQ(CFileException::OsErrorToException(m.osError, Path("x").c_str()), m.cause);
    }
}

TEST_F(Files, ArchivesCarryValuesAndStopAtTheEnd) {
    {
        CFile file;
        ASSERT_TRUE(file.Open(Path("data").c_str(), CFile::modeCreate | CFile::modeWrite));
        // The 16-byte buffer is smaller than the data, so storing and loading both cross buffer
        // boundaries.
        CArchive ar(&file, CArchive::store, 16);
        ar << BYTE{7} << WORD{0xBEEF} << DWORD{0xDEADBEEF} << CString(std::string(100, 'q'));
        ar.Close();
        file.Close();
    }
    CFile file;
    ASSERT_TRUE(file.Open(Path("data").c_str(), CFile::modeRead | CFile::shareDenyWrite));
    // 1 + 2 + 4 bytes hold the numbers, then 4 + 100 hold the string, a four-byte count before its
    // characters.
    EXPECT_EQ(file.GetLength(), 1u + 2u + 4u + 4u + 100u);
    CArchive ar(&file, CArchive::load, 16);
    BYTE b = 0;
    WORD w = 0;
    DWORD d = 0;
    CString s;
    ar >> b >> w >> d >> s;
    EXPECT_EQ(b, 7);
    EXPECT_EQ(w, 0xBEEF);
    EXPECT_EQ(d, 0xDEADBEEFu);
    EXPECT_EQ(s.str(), std::string(100, 'q'));
    // Every byte has been read, so one more DWORD throws CArchiveException.
    EXPECT_THROW(ar >> d, CArchiveException);
}

}  // namespace
