// The rate tips of the CDV and BCR fields: what Calculate CDV puts there, and which later
// changes of the form take them away.
#include <functional>

#include "form_fixture.h"

namespace {

// Indices into the clock-source list, in the order ListsHoldTheirItemsInOrder checks it: 0 is
// BCLK_in, so 1, 2 and 3 are TCLK, SCLK0 and "other clock".
constexpr int kTclk = 1;
constexpr int kSclk0 = 2;
constexpr int kOtherClock = 3;
// Indices into the baud list: 2400 is 0, so 2 is 9600, 5 is 57600, 6 is the default 115200, 7 is
// 230400, 9 is 921600 and 10 is the last item, "OTHER".
constexpr int k9600 = 2;
constexpr int k57600 = 5;
constexpr int k230400 = 7;
constexpr int k115200 = 6;
constexpr int k921600 = 9;
constexpr int kOtherBaud = 10;

// The tip at the form's defaults (3686400, 115200, x8): the actual rate meets the wanted one
// exactly, so the error shows 0.00% with no sign.
constexpr const char* kDefaultsTip = "Actual baud rate 115200\nError 0.00% against 115200";

// Reads the tooltip the control carries; an empty string means the control has no tip, which is
// how these tests see a tip taken away.
std::string Tip(const FormTest& f, int id) {
    CString tip;
    f.Control(id)->GetToolTipText(tip);
    return tip.str();
}

// One row of a table test: arrange changes the form after it has been reset, and tip is the text
// that both result fields must then carry.
struct TipCase {
    const char* name;
    std::function<void(FormTest&)> arrange;
    const char* tip;
};

TEST_F(FormTest, CalculateCdvGivesTheActualRateAndItsErrorInBothResultTips) {
    // No calculation has run yet, so neither result field has a tip.
    EXPECT_EQ(Tip(*this, IDC_EDIT_CDV), "");
    EXPECT_EQ(Tip(*this, IDC_EDIT_BCR), "");
    // The error is (actual - wanted) / wanted, signed, to two places: 115451 against 115200 is 251
    // / 115200 = +0.22%, 925925 against 921600 is +0.47%, and 9216 against 9000 is +2.40%.
    const TipCase cases[] = {
        {"defaults", [](FormTest&) {}, kDefaultsTip},
        {"TCLK x8", [](FormTest& f) { f.Pick(IDC_COMBO_CLOCK, kTclk); },
         "Actual baud rate 115451\nError +0.22% against 115200"},
        {"SCLK0 921600 x1",
         [](FormTest& f) {
             f.Pick(IDC_COMBO_CLOCK, kSclk0);
             f.Pick(IDC_COMBO_BAUD, k921600);
             f.Click(IDC_RADIO_X1);
         },
         "Actual baud rate 925925\nError +0.47% against 921600"},
        {"OTHER typed, below the slowest rate the clock allows",
         [](FormTest& f) {
             // Only with OTHER picked does the baud field give the wanted rate; 460800 against
             // 300000 is +53.60%.
             f.Pick(IDC_COMBO_BAUD, kOtherBaud);
             f.TypeInto(IDC_EDIT_BAUD, "300000");
         },
         "Actual baud rate 460800\nError +53.60% against 300000"},
        {"rate typed into the list's own field",
         [](FormTest& f) { f.TypeInto(IDC_COMBO_BAUD, "9000"); },
         // CDV 18 gives 9216; CDV 19, 8861, comes closer.
         "Actual baud rate 9216\nError +2.40% against 9000\n"
         "CDV 19 is closer: BCR 10019, error -1.54%"},
        {"MMCRH choosing x32",
         [](FormTest& f) {
             // The case name holds that this MMCRH value chooses x32; with it, 9600 comes out
             // exact.
             f.Pick(IDC_COMBO_BAUD, k9600);
             f.Click(IDC_RADIO_MMCRH);
             f.TypeInto(IDC_EDIT_MMCRH, "06000600");
         },
         "Actual baud rate 9600\nError 0.00% against 9600"},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults: the reset puts back the clock, both lists and the
        // prescaler, so one case's choices do not carry into the next.
        InitialUpdateAgain();
        c.arrange(*this);
        // Click returns the message boxes the press raised; an empty result means the calculation
        // succeeded.
        ASSERT_TRUE(Click(IDC_BUTTON_CALC_CDV).empty());
        EXPECT_EQ(Tip(*this, IDC_EDIT_CDV), c.tip);
        // Both result fields carry the same tip text.
        EXPECT_EQ(Tip(*this, IDC_EDIT_BCR), c.tip);
    }
}

// Like TipCase, plus the CDV and BCR text the fields must still hold, since the tip's third line
// names another CDV without writing it.
struct NeighbourTipCase {
    const char* name;
    std::function<void(FormTest&)> arrange;
    const char* cdv;
    const char* bcr;
    const char* tip;
};

// Calculate CDV truncates; where CDV + 1 comes closer the tips add a line that names it, while
// the fields keep the calculation's own CDV and BCR.
TEST_F(FormTest, RateTipsNameCdvPlusOneWhenItComesCloser) {
    // Shared by three cases; the lambdas capture it by reference, which holds because the cases
    // only run inside this test.
    const auto tenMegahertzAt57600 = [](FormTest& f) {
        f.TypeInto(IDC_EDIT_CLOCK, "10000000");
        f.Pick(IDC_COMBO_BAUD, k57600);
    };
    // The CDV field is hex: the truncated CDV 9 plus one is shown as "a". At x1, 58139 against
    // 57600 is +0.94%, and CDV 56 comes closer at -0.22%.
    const NeighbourTipCase cases[] = {
        {"10 MHz x8 57600", tenMegahertzAt57600, "9", "10009",
         "Actual baud rate 62500\nError +8.51% against 57600\n"
         "CDV a is closer: BCR 1000a, error -1.36%"},
        {"10 MHz x1 57600",
         [&](FormTest& f) {
             tenMegahertzAt57600(f);
             f.Click(IDC_RADIO_X1);
         },
         "55", "10055",
         "Actual baud rate 58139\nError +0.94% against 57600\n"
         "CDV 56 is closer: BCR 10056, error -0.22%"},
        {"other clock, MMCRH choosing x32",
         [&](FormTest& f) {
             // Picking a clock source can rewrite the clock field (TCLK puts 133000000 there), so
             // the source is picked before 10 MHz is typed.
             f.Pick(IDC_COMBO_CLOCK, kOtherClock);
             tenMegahertzAt57600(f);
             f.Click(IDC_RADIO_MMCRH);
             f.TypeInto(IDC_EDIT_MMCRH, "06000600");
         },
         "1", "???d0001",
         "Actual baud rate 78125\nError +35.63% against 57600\n"
         "CDV 2 is closer: BCR ???d0002, error -9.58%"},
        {"quotient 1: CDV 0 gives twice the rate, CDV 1 half of it",
         [](FormTest& f) { f.Pick(IDC_COMBO_BAUD, k230400); }, "0", "10000",
         "Actual baud rate 460800\nError +100.00% against 230400\n"
         "CDV 1 is closer: BCR 10001, error -50.00%"},
        // The truncated CDV is already the best: no third line.
        {"defaults", [](FormTest&) {}, "1", "10001", kDefaultsTip},
        {"TCLK x8", [](FormTest& f) { f.Pick(IDC_COMBO_CLOCK, kTclk); }, "47", "210047",
         "Actual baud rate 115451\nError +0.22% against 115200"},
        {"10 MHz x16 57600, CDV 5 is further",
         [&](FormTest& f) {
             tenMegahertzAt57600(f);
             f.Click(IDC_RADIO_X16);
         },
         "4", "10004", "Actual baud rate 62500\nError +8.51% against 57600"},
    };
    for (const NeighbourTipCase& c : cases) {
        SCOPED_TRACE(c.name);
        InitialUpdateAgain();
        c.arrange(*this);
        ASSERT_TRUE(Click(IDC_BUTTON_CALC_CDV).empty());
        // The fields keep the truncated CDV and its BCR, even where the tip proposes CDV + 1.
        EXPECT_EQ(Text(IDC_EDIT_CDV), c.cdv);
        EXPECT_EQ(Text(IDC_EDIT_BCR), c.bcr);
        EXPECT_EQ(Tip(*this, IDC_EDIT_CDV), c.tip);
        EXPECT_EQ(Tip(*this, IDC_EDIT_BCR), c.tip);
    }
}

// tipsStay says whether the defaults' tip must survive the change; if it is false, both tips must
// be empty.
struct StaleCase {
    const char* name;
    std::function<void(FormTest&)> change;
    bool tipsStay;
};

// The tips hold exactly while the form still reads what the calculation read and shows what
// it wrote; a change that the calculation ignores leaves them.
TEST_F(FormTest, RateTipsGoWhenTheirInputsOrResultsChange) {
    // Picking 115200 again or clicking the checked x8 changes nothing the calculation read, so the
    // tips stay. Typing 115200 into the list drops them even though the value is the same. The
    // typed baud field and Calculate Baud Rate leave the tips alone while a preset, not that
    // field, gives the rate.
    const StaleCase cases[] = {
        {"clock typed", [](FormTest& f) { f.TypeInto(IDC_EDIT_CLOCK, "7372800"); }, false},
        {"clock source picked", [](FormTest& f) { f.Pick(IDC_COMBO_CLOCK, kTclk); }, false},
        {"other baud rate picked", [](FormTest& f) { f.Pick(IDC_COMBO_BAUD, k9600); }, false},
        {"same baud rate picked again", [](FormTest& f) { f.Pick(IDC_COMBO_BAUD, k115200); }, true},
        {"rate typed into the list", [](FormTest& f) { f.TypeInto(IDC_COMBO_BAUD, "115200"); },
         false},
        {"baud field typed, preset selected",
         [](FormTest& f) { f.TypeInto(IDC_EDIT_BAUD, "1200"); }, true},
        {"other prescaler", [](FormTest& f) { f.Click(IDC_RADIO_X16); }, false},
        {"checked prescaler clicked again", [](FormTest& f) { f.Click(IDC_RADIO_X8); }, true},
        {"Other MMCRH value chosen", [](FormTest& f) { f.Click(IDC_RADIO_MMCRH); }, false},
        {"CDV field typed", [](FormTest& f) { f.TypeInto(IDC_EDIT_CDV, "2"); }, false},
        {"BCR field typed", [](FormTest& f) { f.TypeInto(IDC_EDIT_BCR, "10002"); }, false},
        {"Calculate Baud Rate, into a field the preset ignores",
         [](FormTest& f) { ASSERT_TRUE(f.Click(IDC_BUTTON_CALC_BAUD).empty()); }, true},
        {"the same Calculate CDV again",
         [](FormTest& f) { ASSERT_TRUE(f.Click(IDC_BUTTON_CALC_CDV).empty()); }, true},
        {"New with the form at its defaults", [](FormTest& f) { f.InitialUpdateAgain(); }, true},
    };
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        InitialUpdateAgain();
        // Each row starts from a successful calculation at the defaults, checked before the change
        // is made.
        ASSERT_TRUE(Click(IDC_BUTTON_CALC_CDV).empty());
        ASSERT_EQ(Tip(*this, IDC_EDIT_CDV), kDefaultsTip);
        c.change(*this);
        const std::string expected = c.tipsStay ? kDefaultsTip : "";
        EXPECT_EQ(Tip(*this, IDC_EDIT_CDV), expected);
        EXPECT_EQ(Tip(*this, IDC_EDIT_BCR), expected);
    }
}

TEST_F(FormTest, RateTipsFollowTheLatestCalculationAndNewPutsTheirInputsBack) {
    // With "OTHER" the baud field is an input: Calculate Baud Rate writing it makes them stale.
    Pick(IDC_COMBO_BAUD, kOtherBaud);
    // With OTHER picked, the typed 115200 is the wanted rate, so the tip matches the one at the
    // defaults.
    TypeInto(IDC_EDIT_BAUD, "115200");
    ASSERT_TRUE(Click(IDC_BUTTON_CALC_CDV).empty());
    EXPECT_EQ(Tip(*this, IDC_EDIT_CDV), kDefaultsTip);
    // Typing CDV 2 already clears the tips; Calculate Baud Rate then writes 76800 into the baud
    // field, which is an input here.
    TypeInto(IDC_EDIT_CDV, "2");
    ASSERT_TRUE(Click(IDC_BUTTON_CALC_BAUD).empty());
    EXPECT_EQ(Text(IDC_EDIT_BAUD), "76800");
    EXPECT_EQ(Tip(*this, IDC_EDIT_CDV), "");

    // A failed calculation shows no tips; the next successful one does.
    Pick(IDC_COMBO_BAUD, kOtherBaud);
    // One box means this calculation failed, and a failed calculation leaves no tip.
    EXPECT_EQ(Click(IDC_BUTTON_CALC_CDV).size(), 1u);
    EXPECT_EQ(Tip(*this, IDC_EDIT_BCR), "");
    // TCLK with the preset 115200 gives the same tip as the TCLK x8 case in the first test.
    Pick(IDC_COMBO_CLOCK, kTclk);
    Pick(IDC_COMBO_BAUD, k115200);
    ASSERT_TRUE(Click(IDC_BUTTON_CALC_CDV).empty());
    EXPECT_EQ(Tip(*this, IDC_EDIT_BCR), "Actual baud rate 115451\nError +0.22% against 115200");

    // New puts the clock source and the clock back without a notification from the controls.
    InitialUpdateAgain();
    EXPECT_EQ(Tip(*this, IDC_EDIT_CDV), "");
    EXPECT_EQ(Tip(*this, IDC_EDIT_BCR), "");
}

}  // namespace
