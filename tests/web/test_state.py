"""The calculation in the page's address: after Calculate CDV the address holds the form's inputs,
the tolerance and the clock chooser's rates after "#", and opening that address, from disk with no
network, gives the same calculation again; so does a link written by hand, and a change of the
address in an open page."""

import unittest
from urllib.parse import parse_qs, urlsplit

from web_support import BrowserTest, calc_cdv, page_url


class PageStateTest(BrowserTest):
    def fragment(self):
        return parse_qs(urlsplit(self.driver.current_url).fragment, keep_blank_values=True)

    def shown(self):
        state = self.page.state()
        return {
            "state": state,
            "tolerance": self.page.value("tolerance"),
            "rates": self.page.value("chooser-rates"),
            "result": self.page.rate_panel(),
            "best": self.page.best_panel()["rows"],
        }

    def test_a_calculation_goes_into_the_address_and_comes_back_from_it(self):
        self.assertEqual(urlsplit(self.driver.current_url).fragment, "")
        self.page.pick("clock-source", 3)
        self.page.type_into("clock", "14745600")
        self.page.pick("baud-list", 10)
        self.page.type_into("baud", "31250")
        self.page.choose("prescaler-mmcrh")
        self.page.type_into("mmcrh", "02000200")
        self.page.type_into("tolerance", "1.5")
        self.page.type_into("chooser-rates", "31250, 250k")
        self.page.click("calculate-cdv")
        self.assertEqual(self.fragment(), {
            "source": ["3"], "clock": ["14745600"], "baud": ["10"], "rate": ["31250"],
            "prescaler": ["mmcrh"], "mmcrh": ["02000200"], "tolerance": ["1.5"],
            "rates": ["31250, 250k"]})
        before = self.shown()
        self.assertEqual(before["state"]["cdv"], "1c")

        # A fresh page at that address: the same form, panels and result.
        link = self.driver.current_url
        self.page.open(link)
        self.assertEqual(self.shown(), before)

        # Changing the tolerance changes the address too.
        self.page.type_into("tolerance", "0.5")
        self.assertEqual(self.fragment()["tolerance"], ["0.5"])

    def test_a_link_written_by_hand_opens_its_calculation(self):
        self.page.open(page_url("source=1&clock=133000000&baud=6&prescaler=x8&tolerance=1"))
        self.assertEqual(self.page.selection("clock-source"), 1)
        self.assertEqual(self.page.selection("baud-list"), 6)
        self.assertEqual(self.page.checked_prescalers(), ["prescaler-x8"])
        self.assertEqual(self.page.value("tolerance"), "1")
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")),
                         (calc_cdv("133000000", 6, "", 1, "", 1)["cdv"], "210047"))
        self.assertEqual(self.page.rate_panel()["actual"], "115451")

        # The address changed in the open page: the page follows it.
        self.driver.execute_script(
            "location.hash = 'source=2&clock=100000000&baud=9&prescaler=x1'")
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("35", "90035"))

    def test_a_link_to_a_failing_calculation_shows_its_message(self):
        self.page.open(page_url("source=0&clock=3686400&baud=10&rate=0&prescaler=x8"))
        self.assertEqual(self.page.error_box()["message"],
                         "Baud rate cannot be zero. Re-enter the baud rate.")
        self.page.close_error_box()
        self.assertEqual(self.page.value("baud"), "0")

    def test_an_address_without_a_calculation_leaves_the_defaults(self):
        self.page.open(page_url("tolerance=5"))
        self.assertEqual(self.page.value("clock"), "3686400")
        self.assertEqual(self.page.value("cdv"), "")
        self.assertFalse(self.page.error_box_open())


if __name__ == "__main__":
    unittest.main()
