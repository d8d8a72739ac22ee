#pragma once

// The reference model names the calculator's three failures with an enum of its own.
#include "calc/calc_error.h"
#include "reference_model.h"

inline bool SameFailure(reference::Failure expected, quarvel::CalcError actual) {
    switch (actual) {
        case quarvel::CalcError::BaudRateZero:
            return expected == reference::Failure::BaudRateZero;
        case quarvel::CalcError::RcdvTcdvMismatch:
            return expected == reference::Failure::RcdvTcdvMismatch;
        case quarvel::CalcError::CdvInvalid:
            return expected == reference::Failure::CdvInvalid;
    }
    return false;
}
