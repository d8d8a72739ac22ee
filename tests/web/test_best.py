"""The best-divisor panel beside the form and the Copy buttons for C: what they show for the 10 MHz
example, how the tolerance field marks the candidates, and what they say when there is nothing to
show or copy. The panel never changes the form."""

import unittest

from web_support import STUB_CLIPBOARD, BrowserTest, calc_snippet

TEN_MEGAHERTZ_ROWS = [
    ("x1", "56", "10056", "57471", "-0.22%", False, True),
    ("x1", "55", "10055", "58139", "+0.94%", True, True),
    ("x8", "a", "1000a", "56818", "-1.36%", False, True),
    ("x8", "9", "10009", "62500", "+8.51%", True, False),
    ("x16", "4", "10004", "62500", "+8.51%", True, False),
    ("x16", "5", "10005", "52083", "-9.58%", False, False),
    ("x32", "2", "10002", "52083", "-9.58%", False, False),
    ("x32", "1", "10001", "78125", "+35.63%", True, False),
]


def within(rows):
    return [row[1] for row in rows if row[6]]


class BestPanelTest(BrowserTest):
    def calculate_ten_megahertz_at_57600(self):
        self.page.type_into("clock", "10000000")
        self.page.pick("baud-list", 5)
        self.page.click("calculate-cdv")

    def test_lists_the_candidates_closest_first_and_leaves_the_form_alone(self):
        self.assertEqual(self.page.element("best-empty").text, "No CDV calculated yet.")
        self.assertFalse(self.page.element("best-table").is_displayed())
        self.calculate_ten_megahertz_at_57600()
        # The form keeps the truncated CDV; the panel shows the closer ones.
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("9", "10009"))
        shown = self.page.best_panel()
        self.assertEqual(shown["rows"], TEN_MEGAHERTZ_ROWS)
        self.assertEqual(shown["notes"], [])
        self.assertFalse(self.page.element("best-empty").is_displayed())
        closest = self.driver.find_element("css selector", "#best-rows tr.closest")
        self.assertEqual(closest.text.split()[:2], ["x1", "56"])

    def test_tolerance_field_marks_the_candidates_again(self):
        self.assertEqual(self.page.value("tolerance"), "2")
        self.calculate_ten_megahertz_at_57600()
        for tolerance, marked in (("1", ["56", "55"]), ("0.5%", ["56"]), ("0.1", []),
                                  ("10", ["56", "55", "a", "9", "4", "5", "2"])):
            self.page.type_into("tolerance", tolerance)
            self.assertEqual(within(self.page.best_panel()["rows"]), marked, tolerance)

        # A text that is no percentage of 0 or more is pointed out as it is typed; the marks stay
        # as they were.
        for text in ("-1", "abc", ""):
            self.page.type_into("tolerance", text)
            self.assertTrue(self.page.element("tolerance-problem").is_displayed(), text)
            self.assertEqual(self.page.element("tolerance").get_attribute("aria-invalid"), "true")
            self.assertEqual(len(within(self.page.best_panel()["rows"])), 7, text)
        self.page.type_into("tolerance", "2")
        self.assertFalse(self.page.element("tolerance-problem").is_displayed())
        self.assertEqual(self.page.best_panel()["rows"], TEN_MEGAHERTZ_ROWS)

    def test_a_bad_tolerance_is_pointed_out_before_any_result(self):
        self.page.type_into("tolerance", "x")
        self.assertTrue(self.page.element("tolerance-problem").is_displayed())
        self.assertEqual(self.page.element("tolerance").get_attribute("aria-invalid"), "true")
        self.page.type_into("tolerance", "1.5%")
        self.assertFalse(self.page.element("tolerance-problem").is_displayed())
        self.assertEqual(self.page.element("tolerance").get_attribute("aria-invalid"), "false")

    def test_a_failed_calculation_leaves_the_panel_as_it_was(self):
        self.calculate_ten_megahertz_at_57600()
        self.page.pick("baud-list", 10)
        self.page.click("calculate-cdv")
        self.assertIsNotNone(self.page.error_box())
        self.page.close_error_box()
        self.assertEqual(self.page.best_panel()["rows"], TEN_MEGAHERTZ_ROWS)

    def test_notes_say_what_is_left_out(self):
        # A negative typed rate: Calculate CDV gives fffffff3 with x16, but no CDV of the search
        # fits the 16-bit field.
        self.page.pick("baud-list", 10)
        self.page.type_into("baud", "-9600")
        self.page.choose("prescaler-x16")
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.value("cdv"), "fffffff3")
        shown = self.page.best_panel()
        self.assertEqual(shown["rows"], [])
        self.assertFalse(self.page.element("best-table").is_displayed())
        self.assertEqual(shown["notes"][:2], [
            "x1: CDV ffffff3f does not fit the 16-bit CDV field",
            "x1: CDV ffffff40 does not fit the 16-bit CDV field"])
        self.assertEqual(len(shown["notes"]), 8)
        # Nothing to copy from the search, and its button says so; the CDV's own snippet carries
        # an #error.
        self.assertIsNone(shown["bestSnippet"])
        self.assertFalse(self.page.element("copy-best-snippet").is_enabled())
        self.assertIn('#error "UART_CDV: CDV fffffff3 does not fit', shown["cdvSnippet"])


class CopySnippetTest(BrowserTest):
    def copy(self, button_id):
        self.driver.execute_script(STUB_CLIPBOARD)
        self.page.click(button_id)
        return self.driver.execute_script("return window.copiedTexts.at(-1) ?? null")

    def test_copies_the_snippets_that_quarvel_calc_prints(self):
        # Before there is a result, there is nothing to copy, and the buttons say so.
        for button in ("copy-snippet", "copy-best-snippet", "copy-cdv", "copy-bcr"):
            self.assertFalse(self.page.element(button).is_enabled(), button)
        self.assertIsNone(self.copy("copy-snippet"))
        self.assertIsNone(self.copy("copy-best-snippet"))

        self.page.pick("clock-source", 1)
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.value("snippet-name"), "UART")
        snippet = self.copy("copy-snippet")
        self.assertEqual(self.page.element("copy-status").text, "Copied the C snippet of the CDV")
        # Guarded by the tolerance field, 2 to start with.
        self.assertEqual(snippet, "/* 115200 baud from 133000000 Hz (TCLK), prescaler x8 */\n"
                                  "#define UART_CDV 0x0047u\n"
                                  "#define UART_BCR 0x00210047u /* 115451 baud, +0.22% against "
                                  "115200 */\n"
                                  "#define UART_MMCRH_DIVIDE 0x02000200u /* RCDV and TCDV 1: x8 */\n"
                                  "#define UART_MMCRH_DIVIDE_MASK 0x06000600u\n"
                                  "/* UART_CDV must give 112896 to 117504 baud from 133000000 Hz "
                                  "with x8: within 2% of 115200 baud */\n"
                                  "#if 133000000u / (UART_CDV == 0 ? 8u : 2u * (UART_CDV + 1u) * "
                                  "8u) < 112896u || \\\n"
                                  "    133000000u / (UART_CDV == 0 ? 8u : 2u * (UART_CDV + 1u) * "
                                  "8u) > 117504u\n"
                                  "#error \"UART_CDV gives a rate outside 2% of 115200 baud\"\n"
                                  "#endif\n"
                                  "#if (UART_BCR & 0xffffu) != UART_CDV\n"
                                  "#error \"UART_BCR does not hold UART_CDV\"\n"
                                  "#endif\n")
        self.assertEqual(snippet, calc_snippet(["cdv", "--clock=133000000", "--baud-index=6",
                                                "--prescaler=x8", "--source=1", "--check=2"],
                                               "UART"))

        self.page.type_into("snippet-name", "SER1")
        best = self.copy("copy-best-snippet")
        self.assertEqual(self.page.element("best-copy-status").text,
                         "Copied the C snippet of the best divisor")
        self.assertEqual(best, calc_snippet(["best", "--clock=133000000", "--baud-index=6",
                                             "--source=1", "--tolerance=2"], "SER1"))

        # A prefix that is no C identifier is pointed out as it is typed, and nothing is copied.
        for name in ("1UART", "U ART", "", "UART*/"):
            self.page.type_into("snippet-name", name)
            self.assertTrue(self.page.element("snippet-name-problem").is_displayed(), name)
            self.assertEqual(self.page.element("snippet-name").get_attribute("aria-invalid"),
                             "true")
            for button in ("copy-snippet", "copy-best-snippet"):
                self.assertFalse(self.page.element(button).is_enabled(), (name, button))
                self.assertIsNone(self.copy(button), name)
        self.page.type_into("snippet-name", "U2")
        self.assertFalse(self.page.element("snippet-name-problem").is_displayed())
        self.assertTrue(self.page.element("copy-snippet").is_enabled())

        # So does a tolerance that is no percentage: the snippets cannot be guarded by it.
        self.page.type_into("tolerance", "x")
        self.assertFalse(self.page.element("copy-snippet").is_enabled())
        self.page.type_into("tolerance", "0.1")
        self.assertIn("outside the tolerance of 0.1%", self.copy("copy-snippet"))

    def test_panel_fields_are_named_by_their_labels(self):
        for field, name in (("tolerance", "Tolerance (%)"), ("snippet-name", "C name prefix")):
            self.assertEqual(self.page.element(field).accessible_name, name)
        table = self.page.element("best-table")
        headers = [th.get_attribute("textContent") for th in table.find_elements("css selector", "th")]
        self.assertEqual(headers, ["Prescaler", "CDV", "BCR", "Actual", "Error", "Marks"])


if __name__ == "__main__":
    unittest.main()
