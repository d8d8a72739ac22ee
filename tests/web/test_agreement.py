"""The page gives exactly what quarvel-calc gives, on random inputs of every kind the fields accept.

Each case is put into the form (a clock source, the clock text, a baud-list item, the baud text, an
MMCRH text, a prescaler button) and beside it (a tolerance, a C name prefix), then Calculate CDV
runs, a CDV text is typed, and Calculate Baud Rate runs; the CDV, BCR, actual rate and error, the
baud rate, or the ERROR box's message must be what quarvel-calc cdv and quarvel-calc baud print for
the same inputs. After a successful Calculate CDV, the best-divisor panel's candidates and notes
must be what quarvel-calc best prints, and the two Copy buttons for C must copy what cdv and best
print with --format c. Part of the cases go through
WebDriver's keyboard and mouse; the rest go through the page's own controls from a script in the
page (the same clicks on the same elements, without WebDriver's round trips), which lets them use
texts that a keyboard cannot type, such as tabs.

The seed is fixed and printed; QUARVEL_WEB_SEED picks another.
"""

import os
import random
import sys
import unittest

from web_support import (BEST_SHOWN, CLI_PRESCALERS, MESSAGES, PRESCALERS, STUB_CLIPBOARD,
                         BrowserTest, calc_baud, calc_best, calc_cdv, calc_snippet)

SEED = int(os.environ.get("QUARVEL_WEB_SEED", "15150"))
KEYBOARD_CASES = 80
SCRIPTED_CASES = 480

PRESETS = [3686400, 133000000, 100000000, 2400, 4800, 9600, 19200, 38400, 57600, 115200,
           230400, 460800, 921600]


def decimal_text(rng, typeable):
    value = rng.choice([
        rng.choice(PRESETS),
        rng.randrange(0, 1000),
        rng.randrange(0, 2**31),
        rng.randrange(2**31, 2**32),
        rng.randrange(2**32, 10**21),
    ])
    text = str(value)
    roll = rng.random()
    if roll < 0.08:
        return ""
    if roll < 0.14:
        return rng.choice(["abc", "Hz", "-", "+", " ", "x12"])
    if rng.random() < 0.15:
        text = rng.choice("+-") + text
    if rng.random() < 0.1:
        text = "0" * rng.randrange(1, 12) + text
    if rng.random() < 0.2:
        text = rng.choice([" ", "  ", "   "] + ([] if typeable else ["\t", " \t"])) + text
    if rng.random() < 0.2:
        text += rng.choice([" Hz", ".5", ",000", "k", "0x1A", "-3"] +
                           ([] if typeable else ["\u00e9", "\uff11", "\t9"]))
    if rng.random() < 0.05:
        text = "- " + text.lstrip("+-")
    return text


def hex_text(rng, typeable, small=False):
    if small:
        value = rng.choice([rng.randrange(0, 0x100), rng.randrange(0, 0x10000),
                            rng.choice([0, 1, 0xf, 0x47, 0x35, 0x7fffffff, 0xffffffff])])
    elif rng.random() < 0.6:
        # An MMCRH value whose RCDV and TCDV agree, with random other bits.
        code = rng.randrange(4)
        value = (rng.getrandbits(32) & ~((3 << 25) | (3 << 9))) | (code << 25) | (code << 9)
    else:
        value = rng.getrandbits(rng.choice([8, 12, 32, 36]))
    text = format(value, rng.choice(["x", "X", "08x"]))
    roll = rng.random()
    if roll < 0.07:
        return ""
    if roll < 0.12:
        return rng.choice(["zz", "0x", "x1f", "-", " "])
    if rng.random() < 0.2:
        text = rng.choice(["0x", "0X"]) + text
    if rng.random() < 0.08:
        text = "-" + text
    if rng.random() < 0.15:
        text = rng.choice([" ", "  "] + ([] if typeable else ["\t"])) + text
    if rng.random() < 0.15:
        text += rng.choice(["h", " ", "g0", ".1"] + ([] if typeable else ["\u00fc"]))
    return text


TOLERANCES = ["2", "0.5", "1%", "5", "0.25", "10", "1e-1", "0", "3.5%"]
SNIPPET_NAMES = ["UART", "uart1", "_SER", "Port_2", "B"]


def random_case(rng, typeable):
    return {
        "source": rng.randrange(4),
        "clock": decimal_text(rng, typeable),
        "baudIndex": rng.choice([rng.randrange(11), 10]),
        "baud": decimal_text(rng, typeable),
        "mmcrh": hex_text(rng, typeable),
        "prescaler": rng.randrange(5),
        "cdvText": hex_text(rng, typeable, small=True),
    }


def add_panel_inputs(rng, case):
    """The tolerance and the C name prefix, drawn apart so that the form's inputs of each seed
    stay what they were before the panel came."""
    case["tolerance"] = rng.choice(TOLERANCES)
    case["name"] = rng.choice(SNIPPET_NAMES)
    return case


def expected(case):
    cdv = calc_cdv(case["clock"], case["baudIndex"], case["baud"], case["prescaler"],
                   case["mmcrh"], case["source"])
    if cdv.get("actual") == "none":
        cdv["actual"] = "none, the divisor wraps to zero"
    baud = calc_baud(case["clock"], case["cdvText"], case["prescaler"], case["mmcrh"])
    want = {"cdv": cdv, "baud": baud}
    if "message" not in cdv:
        rows, notes = calc_best(case["clock"], case["baudIndex"], case["baud"], case["source"],
                                case["tolerance"])
        inputs = [f"--clock={case['clock']}", f"--baud-index={case['baudIndex']}",
                  f"--baud={case['baud']}", f"--source={case['source']}"]
        want["best"] = {
            "rows": rows, "notes": notes,
            # The page's snippets guard themselves by its tolerance, as --check and --tolerance
            # make them do.
            "cdvSnippet": calc_snippet(["cdv", *inputs,
                                        f"--prescaler={CLI_PRESCALERS[case['prescaler']]}",
                                        f"--mmcrh={case['mmcrh']}",
                                        f"--check={case['tolerance']}"], case["name"]),
            "bestSnippet": calc_snippet(["best", *inputs, f"--tolerance={case['tolerance']}"],
                                        case["name"]),
        }
    return want


def command_lines(case):
    """The quarvel-calc commands that give the expected answers, for a failure message."""
    return (f"quarvel-calc cdv --clock={case['clock']!r} --baud-index={case['baudIndex']} "
            f"--baud={case['baud']!r} --prescaler={CLI_PRESCALERS[case['prescaler']]} "
            f"--mmcrh={case['mmcrh']!r} --source={case['source']}\n"
            f"quarvel-calc baud --clock={case['clock']!r} --cdv={case['cdvText']!r} "
            f"--prescaler={CLI_PRESCALERS[case['prescaler']]} --mmcrh={case['mmcrh']!r}\n"
            f"quarvel-calc best --clock={case['clock']!r} --baud-index={case['baudIndex']} "
            f"--baud={case['baud']!r} --source={case['source']} --tolerance={case['tolerance']} "
            f"[--format=c --name={case['name']} (cdv: --check={case['tolerance']})]")


# What the page shows after a calculation, read in one go: the ERROR box, or the result fields
# and the rate beside the form.
SHOWN = """
const byId = (id) => document.getElementById(id);
const box = byId('error-box');
return {
    box: box.open ? {title: byId('error-title').innerText, message: byId('error-message').innerText,
                     buttons: [...box.querySelectorAll('button')].map((b) => b.innerText)} : null,
    cdv: byId('cdv').value, bcr: byId('bcr').value, baud: byId('baud').value,
    actual: byId('rate-actual').innerText, error: byId('rate-error').innerText,
};
"""


# The cases through the page's own controls: the same picks, typing and clicks as a user's.
SCRIPTED_RUN = """
const [cases, prescalers] = arguments;
const byId = (id) => document.getElementById(id);
const pick = (combo, index) => {
    byId(combo).parentElement.querySelector('.combo-button').click();
    byId(combo + '-' + index).click();
};
const type = (id, text) => {
    const field = byId(id);
    field.focus();
    field.select();
    field.value = text;
    field.dispatchEvent(new InputEvent('input', {bubbles: true, inputType: 'insertText', data: text}));
};
const fields = () => ['clock', 'mmcrh', 'baud', 'cdv', 'bcr'].map((id) => byId(id).value);
const boxMessage = () => {
    if (!byId('error-box').open) return null;
    const message = byId('error-message').textContent;
    byId('error-ok').click();
    return message;
};
const bestShown = new Function(arguments[2]);
return cases.map((c) => {
    type('tolerance', c.tolerance);
    type('snippet-name', c.name);
    pick('clock-source', c.source);
    type('clock', c.clock);
    pick('baud-list', c.baudIndex);
    type('baud', c.baud);
    byId('prescaler-mmcrh').click();
    type('mmcrh', c.mmcrh);
    byId(prescalers[c.prescaler]).click();

    const before = fields();
    byId('calculate-cdv').click();
    let message = boxMessage();
    const cdv = message !== null
        ? {message: message, unchanged: JSON.stringify(fields()) === JSON.stringify(before)}
        : {cdv: byId('cdv').value, bcr: byId('bcr').value,
           actual: byId('rate-actual').textContent, error: byId('rate-error').textContent};
    const best = message === null ? bestShown() : null;

    type('cdv', c.cdvText);
    const beforeBaud = fields();
    byId('calculate-baud-rate').click();
    message = boxMessage();
    const baud = message !== null
        ? {message: message, unchanged: JSON.stringify(fields()) === JSON.stringify(beforeBaud)}
        : {baud: byId('baud').value};
    return best === null ? {cdv: cdv, baud: baud} : {cdv: cdv, baud: baud, best: best};
});
"""


class AgreementTest(BrowserTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        print(f"random inputs from seed {SEED} (QUARVEL_WEB_SEED picks another)", file=sys.stderr)
        rng = random.Random(SEED)
        panel_rng = random.Random(SEED + 1)
        cls.keyboard_cases = [add_panel_inputs(panel_rng, random_case(rng, typeable=True))
                              for _ in range(KEYBOARD_CASES)]
        cls.scripted_cases = [add_panel_inputs(panel_rng, random_case(rng, typeable=False))
                              for _ in range(SCRIPTED_CASES)]
        cls.keyboard_expected = [expected(case) for case in cls.keyboard_cases]
        cls.scripted_expected = [expected(case) for case in cls.scripted_cases]

    def assert_agrees(self, number, case, got, want):
        context = f"case {number} (seed {SEED}) {case}\n{command_lines(case)}"
        for calculation in ("cdv", "baud"):
            answer = dict(got[calculation])
            unchanged = answer.pop("unchanged", True)
            self.assertEqual(answer, want[calculation], f"{calculation}: {context}")
            self.assertTrue(unchanged, f"a failed {calculation} calculation changed a field: "
                                       f"{context}")
        best = got.get("best")
        if best is not None:
            best = dict(best, rows=[tuple(row) for row in best["rows"]])
        self.assertEqual(best, want.get("best"), f"best divisor: {context}")

    def run_by_keyboard(self, case):
        page = self.page
        (page.act()
         .type_into("tolerance", case["tolerance"]).type_into("snippet-name", case["name"])
         .pick("clock-source", case["source"]).type_into("clock", case["clock"])
         .pick("baud-list", case["baudIndex"]).type_into("baud", case["baud"])
         .click("prescaler-mmcrh").type_into("mmcrh", case["mmcrh"])
         .click(PRESCALERS[case["prescaler"]])
         .perform())

        answers = {}
        for calculation, button in (("cdv", "calculate-cdv"), ("baud", "calculate-baud-rate")):
            if calculation == "baud":
                page.type_into("cdv", case["cdvText"])
            before = page.state()
            page.click(button)
            shown = self.driver.execute_script(SHOWN)
            if shown["box"] is not None:
                self.assertEqual((shown["box"]["title"], shown["box"]["buttons"]),
                                 ("ERROR", ["OK"]))
                page.close_error_box()
                answers[calculation] = {"message": shown["box"]["message"],
                                        "unchanged": page.state() == before}
            elif calculation == "cdv":
                answers["cdv"] = {"cdv": shown["cdv"], "bcr": shown["bcr"],
                                  "actual": shown["actual"], "error": shown["error"]}
                answers["best"] = page.best_panel()
            else:
                answers["baud"] = {"baud": shown["baud"]}
        return answers

    def test_keyboard_and_mouse_cases(self):
        for number, case in enumerate(self.keyboard_cases):
            self.assert_agrees(number, case, self.run_by_keyboard(case),
                               self.keyboard_expected[number])

    def test_scripted_cases(self):
        batch = 160
        for start in range(0, len(self.scripted_cases), batch):
            cases = self.scripted_cases[start:start + batch]
            self.driver.execute_script(STUB_CLIPBOARD)
            answers = self.driver.execute_script(SCRIPTED_RUN, cases, list(PRESCALERS), BEST_SHOWN)
            for offset, (case, got) in enumerate(zip(cases, answers)):
                number = start + offset
                self.assert_agrees(number, case, got, self.scripted_expected[number])

    def test_cases_reach_every_answer(self):
        # The random inputs are worth their time only if they reach every outcome.
        outcomes = set()
        for want in self.keyboard_expected + self.scripted_expected:
            outcomes.add(("cdv", want["cdv"].get("message", "result")))
            outcomes.add(("baud", want["baud"].get("message", "result")))
        self.assertEqual(outcomes, {
            ("cdv", "result"), ("cdv", MESSAGES["BaudRateZero"]),
            ("cdv", MESSAGES["RcdvTcdvMismatch"]), ("cdv", MESSAGES["CdvInvalid"]),
            ("baud", "result"), ("baud", MESSAGES["RcdvTcdvMismatch"]),
            ("baud", MESSAGES["CdvInvalid"]),
        })
        everything = self.keyboard_expected + self.scripted_expected
        searches = [want["best"] for want in everything if "best" in want]
        print(f"{len(searches)} of {len(everything)} cases compare the best-divisor panel",
              file=sys.stderr)
        kinds = set()
        for best in searches:
            rows = best["rows"]
            kinds.add("no candidate" if not rows else
                      "CDV + 1 closest" if not rows[0][5] else "calculated CDV closest")
            kinds.add("some within" if any(row[6] for row in rows) else "none within")
            if best["notes"]:
                kinds.add("note")
            if "#error" in best["cdvSnippet"]:
                kinds.add("#error")
        self.assertEqual(kinds, {"no candidate", "CDV + 1 closest", "calculated CDV closest",
                                 "some within", "none within", "note", "#error"})


if __name__ == "__main__":
    unittest.main()
