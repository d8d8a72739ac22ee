// CFile's open flags, in the groups that every realisation reads them in.
#pragma once

#include "layer/file.h"

// The access bits (modeRead is none of them) and the share bits (shareCompat is none of them).
constexpr UINT kAccessBits = CFile::modeWrite | CFile::modeReadWrite;
constexpr UINT kShareBits =
    CFile::shareExclusive | CFile::shareDenyWrite | CFile::shareDenyRead | CFile::shareDenyNone;
