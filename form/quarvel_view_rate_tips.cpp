// The rate tips of the CDV and BCR fields: after a successful Calculate CDV they give the
// rate that the CDV really yields and its error against the wanted rate, as long as the form
// still reads the inputs that calculation read and shows the results it wrote. Where CDV + 1
// comes closer, since the calculation truncates, a third line names it; the fields keep the
// calculation's own CDV and BCR.
#include "calc/calculations.h"
#include "calc/divisor_search.h"
#include "calc/number_text.h"
#include "calc/rate_report.h"
#include "form/quarvel_view.h"

namespace {

std::string RateTipText(const quarvel::RateReport& report) {
    if (!report.actual) {
        return "Actual baud rate: none, the divisor wraps to zero";
    }
    // Appended piece by piece: GCC 12 at -O3 wrongly reports chains of operator+ (-Wrestrict).
    std::string text = "Actual baud rate ";
    text.append(quarvel::FormatDecimal(*report.actual));
    if (report.errorPercent) {
        text.append("\nError ").append(quarvel::FormatPercent(*report.errorPercent));
        text.append(" against ").append(quarvel::FormatDecimal(report.wanted));
    }
    return text;
}

// "CDV a is closer: BCR 1000a, error -1.36%"
std::string CloserNeighbourLine(const quarvel::DivisorCandidate& neighbour) {
    std::string line = "CDV ";
    line.append(neighbour.result.cdvText).append(" is closer: BCR ");
    line.append(neighbour.result.bcrText).append(", error ");
    line.append(quarvel::FormatPercent(*neighbour.report.errorPercent));
    return line;
}

std::string FullText(const CWnd& field) {
    CString text;
    field.GetWindowText(text);
    return text.str();
}

}  // namespace

CQuarvelView::RateTipBasis CQuarvelView::CurrentRateTipBasis() const {
    return RateTipBasis{ReadCdvInputs(), FullText(m_editCdv), FullText(m_editBcr)};
}

void CQuarvelView::ShowRateTips(const quarvel::CdvResult& result) {
    std::string tip = RateTipText(quarvel::ReportRate(result));
    if (const auto neighbour = quarvel::CloserNeighbour(result)) {
        tip.append("\n").append(CloserNeighbourLine(*neighbour));
    }
    m_editCdv.SetToolTipText(tip.c_str());
    m_editBcr.SetToolTipText(tip.c_str());
    m_rateTipBasis = CurrentRateTipBasis();
}

void CQuarvelView::ClearStaleRateTips() {
    if (!m_rateTipBasis || CurrentRateTipBasis() == *m_rateTipBasis) {
        return;
    }
    m_rateTipBasis.reset();
    m_editCdv.SetToolTipText("");
    m_editBcr.SetToolTipText("");
}
