"""The rates panel and the clock chooser beside the form: what quarvel-calc rates and quarvel-calc
clocks give for the same clock, rates and tolerance, following the fields as they are typed."""

import unittest

from web_support import BrowserTest, run_calc

SHOWN = """
const rows = (id) => [...document.getElementById(id).rows].map(
    (row) => [...row.cells].map((cell) => cell.textContent));
return {clock: document.getElementById('rates-clock').textContent,
        rates: rows('rates-rows'), clocks: rows('clocks-rows')};
"""


def calc_rates(clock, tolerance):
    """quarvel-calc rates' rows as the panel shows them: rate, prescaler, CDV, actual, error, mark."""
    code, out, err = run_calc("rates", f"--clock={clock}", f"--tolerance={tolerance}")
    if code not in (0, 1, 3):
        raise AssertionError(f"quarvel-calc rates exited {code}: {err}")
    rows = []
    for line in out.splitlines()[3:]:
        fields = line.split()
        if fields[1] == "NONE":
            rows.append([fields[0], "none", "", "", "", ""])
        else:
            rate, prescaler, cdv, _bcr, actual, error, *marks = fields
            rows.append([rate, prescaler, cdv, actual, error, "\u2713" if marks else ""])
    return rows


def calc_clocks(rates, tolerance, top):
    """quarvel-calc clocks' clock lines as the chooser shows them: clock, kind, worst, mark."""
    code, out, err = run_calc("clocks", f"--rates={rates}", f"--tolerance={tolerance}",
                              f"--top={top}")
    if code not in (0, 3):
        raise AssertionError(f"quarvel-calc clocks exited {code}: {err}")
    rows = []
    for line in out.splitlines()[4:]:
        if line.startswith(" "):
            continue
        clock, worst, *marks = line.split()
        kind = marks[0] if marks and marks[0] in ("UART", "round") else ""
        rows.append([clock, kind, worst, "\u2713" if "within" in marks else "", "Use"])
    return rows


class PanelsTest(BrowserTest):
    def shown(self):
        return self.driver.execute_script(SHOWN)

    def test_rates_follow_the_clock_field_and_the_tolerance(self):
        for clock, tolerance in (("3686400", "2"), ("14745600", "0.5"), ("16000000", "1%")):
            with self.subTest(clock=clock, tolerance=tolerance):
                self.page.type_into("clock", clock)
                self.page.type_into("tolerance", tolerance)
                shown = self.shown()
                self.assertEqual(shown["clock"], clock)
                self.assertEqual(shown["rates"], calc_rates(clock, tolerance))
        # The panel reads the field as the form does: "14.7456MHz" is 14 Hz, and says so.
        self.page.type_into("clock", "14.7456MHz")
        shown = self.shown()
        self.assertEqual(shown["clock"], "14")
        self.assertEqual(shown["rates"], calc_rates("14", "1%"))
        # A clock source's preset shows at once.
        self.page.pick("clock-source", 2)
        self.assertEqual(self.shown()["clock"], "100000000")

    def test_the_clock_chooser_ranks_the_crystals_as_quarvel_calc_does(self):
        self.assertEqual(self.page.value("chooser-rates"), "9600, 115200, 921600")
        shown = self.shown()["clocks"]
        self.assertEqual(shown, calc_clocks("9600,115200,921600", "2", 8))
        # The UART crystals come first, every rate exact.
        self.assertEqual([row[1] for row in shown[:7]], ["UART"] * 7)

        for rates, tolerance in (("31250, 250k, 1M", "2"), ("9600,19200", "0.1")):
            with self.subTest(rates=rates):
                self.page.type_into("chooser-rates", rates)
                self.page.type_into("tolerance", tolerance)
                self.assertEqual(self.shown()["clocks"],
                                 calc_clocks(rates.replace(" ", ""), tolerance, 8))

        # Use puts a clock into the form, and the rates panel follows it.
        first = self.shown()["clocks"][0][0]
        self.driver.find_element("css selector", "#clocks-rows button").click()
        self.assertEqual(self.page.value("clock"), first)
        self.assertEqual(self.shown()["clock"], first)

    def test_rates_that_are_no_list_are_pointed_out_as_they_are_typed(self):
        for text in ("", "9600,,115200", "fast", "0", "1.5", "115k2"):
            with self.subTest(text=text):
                self.page.type_into("chooser-rates", text)
                self.assertTrue(self.page.element("chooser-rates-problem").is_displayed())
                self.assertEqual(self.page.element("chooser-rates").get_attribute("aria-invalid"),
                                 "true")
        self.page.type_into("chooser-rates", "115.2k")
        self.assertFalse(self.page.element("chooser-rates-problem").is_displayed())
        # The ranking stays as the last list had it until the text is a list again.
        before = self.shown()["clocks"]
        self.page.act().key("x").perform()
        self.assertTrue(self.page.element("chooser-rates-problem").is_displayed())
        self.assertEqual(self.shown()["clocks"], before)

    def test_panels_are_named_for_assistive_technology(self):
        self.assertEqual(self.page.element("chooser-rates").accessible_name, "Rates")
        button = self.driver.find_element("css selector", "#clocks-rows button")
        self.assertEqual(button.accessible_name, "Use 3686400 Hz")


if __name__ == "__main__":
    unittest.main()
