/*
 * Stream operators for CalcError, CdvOperands, CdvResult and any Result<T> in namespace quarvel,
 * where argument lookup finds them. The CdvResult printer nests the operands printer. The Result
 * printer picks the value's printer or the CalcError one, depending on which the Result holds.
 */
#pragma once

#include <ostream>

#include "calc/calculator.h"

// Lets GoogleTest show calculator results readably when a case fails.
namespace quarvel {

inline std::ostream& operator<<(std::ostream& out, CalcError error) {
    switch (error) {
        case CalcError::BaudRateZero:
            return out << "BaudRateZero";
        case CalcError::RcdvTcdvMismatch:
            return out << "RcdvTcdvMismatch";
        case CalcError::CdvInvalid:
            return out << "CdvInvalid";
    }
    // Reached only for a value outside the three named errors, which is then shown by its number.
    return out << "CalcError(" << static_cast<int>(error) << ")";
}

inline std::ostream& operator<<(std::ostream& out, const CdvOperands& operands) {
    return out << "clock " << operands.clock << " rate " << operands.baudRate << " factor "
               << operands.factor << " source " << operands.clockSource;
}

inline std::ostream& operator<<(std::ostream& out, const CdvResult& result) {
    return out << "CDV \"" << result.cdvText << "\" BCR \"" << result.bcrText << "\" (CDV "
               << result.cdv << ", BCR " << result.bcr << ", " << result.operands << ")";
}

template <typename T>
std::ostream& operator<<(std::ostream& out, const Result<T>& result) {
    // A Result that holds a value converts to true; otherwise error() gives the CalcError to
    // print.
    if (result) return out << *result;
    return out << result.error();
}

}  // namespace quarvel
