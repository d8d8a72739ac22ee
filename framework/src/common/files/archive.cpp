/*
 * Reads and writes a file through a byte buffer of at least 16 bytes, in one direction only: load
 * archives pull from the CFile, and store archives push to it. Read refills the buffer from the
 * file whenever it has been drained. Write gathers small blocks and flushes them once the next
 * block would overflow the buffer. The stream operators build on these: integers are written
 * little-endian, and a CString is written as a DWORD length followed by its raw bytes. ReadExactly
 * turns a short read into an endOfFile exception. A store archive must be Closed or Flushed for
 * its last bytes to reach the file, whereas Abort drops them.
 */
#include "layer/archive.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "layer/file.h"

// The size is clamped below at 16, so an nBufSize of 0 or a negative one gives a 16-byte buffer;
// reserve sets capacity only and leaves the buffer empty.
CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile), m_nMode(nMode), m_nBufSize(static_cast<std::size_t>(std::max(nBufSize, 16))) {
    m_buffer.reserve(m_nBufSize);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
    if (!IsLoading() || m_pFile == nullptr) {
        throw CArchiveException(CArchiveException::genericException);
    }
    auto* out = static_cast<BYTE*>(lpBuf);
    UINT done = 0;
    while (done < nMax) {
        // Once every buffered byte has been handed out, the buffer is refilled: it is grown to its
        // full size to receive the read, then cut to the count actually read, so size() always
        // marks the end of valid data.
        if (m_readPos == m_buffer.size()) {
            m_buffer.resize(m_nBufSize);
            const UINT got = m_pFile->Read(m_buffer.data(), static_cast<UINT>(m_nBufSize));
            m_buffer.resize(got);
            m_readPos = 0;
            // A zero-byte read is end of file, and Read returns fewer than nMax bytes. For
            // example, with 4 bytes buffered and nMax 10, 4 are copied, a refill follows, and the
            // loop continues only if that refill brings more.
            if (got == 0) {
                break;
            }
        }
        const std::size_t take = std::min<std::size_t>(nMax - done, m_buffer.size() - m_readPos);
        std::memcpy(out + done, m_buffer.data() + m_readPos, take);
        m_readPos += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
    if (!IsStoring() || m_pFile == nullptr) {
        throw CArchiveException(CArchiveException::genericException);
    }
    const auto* in = static_cast<const BYTE*>(lpBuf);
    // Buffered bytes are written first whenever the new block would overflow the buffer, so bytes
    // reach the file in call order. For example, with a 16-byte buffer holding 10, a block of 8
    // triggers a flush and is then buffered.
    if (m_buffer.size() + nMax > m_nBufSize) {
        Flush();
    }
    // A block at least as large as the buffer bypasses it and goes straight to the file, after the
    // flush above has written anything earlier.
    if (nMax >= m_nBufSize) {
        m_pFile->Write(in, nMax);
        return;
    }
    m_buffer.insert(m_buffer.end(), in, in + nMax);
}

void CArchive::Flush() {
    if (IsStoring() && m_pFile != nullptr && !m_buffer.empty()) {
        m_pFile->Write(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
        m_buffer.clear();
    }
}

void CArchive::Close() {
    Flush();
    m_pFile = nullptr;
}

// Unlike Close, Abort writes nothing: the buffered bytes are discarded.
void CArchive::Abort() {
    m_buffer.clear();
    m_pFile = nullptr;
}

void CArchive::ReadExactly(void* lpBuf, UINT nCount) {
    if (Read(lpBuf, nCount) != nCount) {
        throw CArchiveException(CArchiveException::endOfFile,
                                m_pFile != nullptr ? m_pFile->GetFilePath() : CString());
    }
}

namespace {

// Byte i is the value shifted right by 8·i, lowest first, so the WORD 0x1234 is written as 0x34
// then 0x12.
template <typename T>
void PutLittleEndian(CArchive& ar, T value) {
    BYTE bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[i] = static_cast<BYTE>(value >> (8 * i));
    }
    ar.Write(bytes, sizeof(T));
}

template <typename T>
T FromLittleEndian(const BYTE (&bytes)[sizeof(T)]) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value = static_cast<T>(value | static_cast<T>(static_cast<T>(bytes[i]) << (8 * i)));
    }
    return value;
}

}  // namespace

CArchive& CArchive::operator<<(BYTE value) {
    Write(&value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value) {
    PutLittleEndian(*this, value);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value) {
    PutLittleEndian(*this, value);
    return *this;
}

// No terminator follows the characters; the reader relies entirely on the DWORD length that
// precedes them.
CArchive& CArchive::operator<<(const CString& value) {
    *this << static_cast<DWORD>(value.GetLength());
    Write(value.str().data(), static_cast<UINT>(value.GetLength()));
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value) {
    ReadExactly(&value, 1);
    return *this;
}

CArchive& CArchive::operator>>(WORD& value) {
    BYTE bytes[sizeof(WORD)];
    ReadExactly(bytes, sizeof bytes);
    value = FromLittleEndian<WORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value) {
    BYTE bytes[sizeof(DWORD)];
    ReadExactly(bytes, sizeof bytes);
    value = FromLittleEndian<DWORD>(bytes);
    return *this;
}

CArchive& CArchive::operator>>(CString& value) {
    DWORD length = 0;
    *this >> length;
    std::string text;
    // Grows with what the file really holds, so a damaged length cannot ask for gigabytes.
    char chunk[4096];
    while (length > 0) {
        // For a length of 5000, this reads 4096 bytes and then 904; a file shorter than the stated
        // length throws from ReadExactly.
        const UINT want = std::min<DWORD>(length, sizeof chunk);
        ReadExactly(chunk, want);
        text.append(chunk, want);
        length -= want;
    }
    value = CString(std::move(text));
    return *this;
}
