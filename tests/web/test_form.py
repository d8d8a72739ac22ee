"""The page's form behaves as the window's form: defaults, presets, OTHER, the MMCRH field, both
calculations, the ERROR box, and the keyboard."""

import unittest

from selenium.webdriver.common.keys import Keys

from web_support import BAUD_ITEMS, CLOCK_SOURCES, MESSAGES, BrowserTest, calc_cdv


class StartUpTest(BrowserTest):
    def test_defaults(self):
        self.assertEqual(self.page.state(), {
            "clock": "3686400", "mmcrh": "", "baud": "", "cdv": "", "bcr": "",
            "mmcrh enabled": False,
            "clock-source": ["BCLK_in", 0],
            "baud-list": ["115200", 6],
            "checked": ["prescaler-x8"],
        })
        self.assertEqual(self.page.element("rate-empty").text, "No CDV calculated yet.")

    def test_calculations_on_the_defaults(self):
        # With the CDV field still empty, the baud rate of CDV 0.
        self.page.click("calculate-baud-rate")
        self.assertEqual(self.page.value("baud"), "460800")
        self.page.click("calculate-cdv")
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("1", "10001"))
        self.assertEqual(self.page.rate_panel(),
                         {"cdv": "1", "wanted": "115200", "actual": "115200", "error": "0.00%"})

    def test_list_items(self):
        for combo, items in (("clock-source", CLOCK_SOURCES), ("baud-list", BAUD_ITEMS)):
            options = self.page.element(f"{combo}-list").find_elements("css selector", "li")
            self.assertEqual([o.get_attribute("textContent") for o in options], items)


class PresetTest(BrowserTest):
    def test_clock_sources_fill_the_clock_field(self):
        for index, frequency in ((1, "133000000"), (2, "100000000"), (3, "0"), (0, "3686400")):
            self.page.pick("clock-source", index)
            self.assertEqual(self.page.value("clock"), frequency, CLOCK_SOURCES[index])
            self.assertEqual(self.page.state()["clock-source"], [CLOCK_SOURCES[index], index])

    def test_other_clock_fails_until_a_clock_is_typed(self):
        self.page.pick("clock-source", 3)
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.error_box()["message"], MESSAGES["CdvInvalid"])
        self.page.close_error_box()
        self.page.type_into("clock", "3686400")
        self.page.click("calculate-cdv")
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("1", "???d0001"))

    def test_tclk_result_and_its_rate(self):
        self.page.pick("clock-source", 1)
        self.page.click("calculate-cdv")
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("47", "210047"))
        self.assertEqual(self.page.rate_panel(),
                         {"cdv": "47", "wanted": "115200", "actual": "115451", "error": "+0.22%"})
        self.page.click("calculate-baud-rate")
        self.assertEqual(self.page.value("baud"), "115451")

    def test_other_writes_zero_and_a_preset_leaves_the_typed_rate(self):
        self.page.type_into("baud", "12345")
        self.page.pick("baud-list", 10)
        self.assertEqual(self.page.value("baud"), "0")
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.error_box()["message"], MESSAGES["BaudRateZero"])
        self.page.close_error_box()

        self.page.type_into("baud", "9600")
        self.page.choose("prescaler-x16")
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.value("cdv"), "b")
        # A preset afterwards: the typed rate stays in the field, the calculation takes the preset.
        self.page.pick("baud-list", 6)
        self.assertEqual(self.page.value("baud"), "9600")
        self.page.choose("prescaler-x8")
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.value("cdv"), "1")

    def test_picking_other_again_writes_zero_again(self):
        self.page.pick("baud-list", 10)
        self.page.type_into("baud", "4800")
        self.page.pick("baud-list", 10)
        self.assertEqual(self.page.value("baud"), "0")

    def test_text_typed_into_the_lists_fields(self):
        # With no item selected, the baud list's own text is the rate and the BCR is composed
        # as for "other clock".
        self.page.type_into("baud-list", "9600")
        self.page.type_into("clock-source", "my clock")
        self.assertEqual((self.page.selection("baud-list"), self.page.selection("clock-source")),
                         (-1, -1))
        self.assertEqual(self.page.value("clock"), "3686400")
        self.page.choose("prescaler-x16")
        self.page.click("calculate-cdv")
        expected = calc_cdv("3686400", 10, "9600", 2, "", 3)
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")),
                         (expected["cdv"], expected["bcr"]))


class MmcrhTest(BrowserTest):
    def test_other_mmcrh_value_enables_the_field_and_it_stays_enabled(self):
        self.assertFalse(self.page.element("mmcrh").is_enabled())
        self.page.choose("prescaler-mmcrh")
        self.assertTrue(self.page.element("mmcrh").is_enabled())
        self.page.type_into("mmcrh", "06000600")
        self.page.click("calculate-cdv")
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("0", "10000"))

        self.page.type_into("mmcrh", "200")
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.error_box()["message"], MESSAGES["RcdvTcdvMismatch"])
        self.page.close_error_box()

        # x16 leaves the field enabled with its text, which the calculations then ignore.
        self.page.choose("prescaler-x16")
        self.assertTrue(self.page.element("mmcrh").is_enabled())
        self.assertEqual(self.page.value("mmcrh"), "200")
        self.page.click("calculate-cdv")
        self.assertFalse(self.page.error_box_open())
        self.assertEqual(self.page.value("cdv"), "0")
        # CDV 0 divides by the prescaler alone.
        self.page.click("calculate-baud-rate")
        self.assertEqual(self.page.value("baud"), "230400")

    def test_baud_rate_with_a_mismatching_mmcrh(self):
        self.page.choose("prescaler-mmcrh")
        self.page.type_into("mmcrh", "200")
        self.page.click("calculate-baud-rate")
        self.assertEqual(self.page.error_box()["message"], MESSAGES["RcdvTcdvMismatch"])


class ErrorBoxTest(BrowserTest):
    def fail_with(self, setup, button):
        setup()
        before = self.page.state()
        rate_before = self.page.rate_panel()
        self.page.click(button)
        box = self.page.error_box()
        self.page.close_error_box()
        self.assertFalse(self.page.error_box_open())
        self.assertEqual(self.page.state(), before, "a field changed")
        self.assertEqual(self.page.rate_panel(), rate_before)
        self.assertEqual(self.page.focused_id(), button)
        return box

    def test_the_three_messages_change_no_field(self):
        # Earlier results in every output field, so that a change would show.
        self.page.click("calculate-cdv")
        self.page.click("calculate-baud-rate")

        def other_with_zero():
            self.page.pick("baud-list", 10)

        def mismatching_mmcrh():
            self.page.pick("baud-list", 6)
            self.page.choose("prescaler-mmcrh")
            self.page.type_into("mmcrh", "200")

        def clock_too_slow():
            self.page.choose("prescaler-x8")
            self.page.pick("baud-list", 9)

        cases = (
            (other_with_zero, "calculate-cdv", "BaudRateZero"),
            (mismatching_mmcrh, "calculate-cdv", "RcdvTcdvMismatch"),
            (mismatching_mmcrh, "calculate-baud-rate", "RcdvTcdvMismatch"),
            (clock_too_slow, "calculate-cdv", "CdvInvalid"),
        )
        for setup, button, error in cases:
            with self.subTest(error=error, button=button):
                box = self.fail_with(setup, button)
                self.assertEqual(box, {"title": "ERROR", "message": MESSAGES[error],
                                       "buttons": ["OK"]})

    def test_the_box_is_modal_and_escape_closes_it(self):
        self.page.pick("clock-source", 3)
        self.page.click("calculate-cdv")
        self.assertEqual(self.page.focused_id(), "error-ok")
        # The form under the box takes no click while it is open.
        self.page.click("calculate-baud-rate")
        self.assertTrue(self.page.error_box_open())
        self.assertEqual(self.page.value("baud"), "")
        self.page.act().key(Keys.ESCAPE).perform()
        self.assertFalse(self.page.error_box_open())
        self.assertEqual(self.page.value("baud"), "")


class KeyboardTest(BrowserTest):
    def tab_order(self, count):
        order = []
        # Tab starts from where the user last clicked: the page's heading, above everything.
        self.driver.find_element("css selector", "h1").click()
        for _ in range(count):
            self.page.act().key(Keys.TAB).perform()
            order.append(self.page.focused_id())
        return order

    def test_tab_reaches_every_control_in_the_forms_order(self):
        form_order = ["clock-source", "clock", "prescaler-x8", "baud-list", "cdv",
                      "calculate-cdv", "calculate-baud-rate", "baud", "bcr"]
        # Then the panels beside the form; the Copy buttons wait, disabled, for something to copy.
        self.assertEqual(self.tab_order(11), form_order + ["snippet-name", "tolerance"])
        # The enabled MMCRH field follows the prescaler buttons.
        self.page.choose("prescaler-mmcrh")
        self.assertEqual(self.tab_order(5),
                         ["clock-source", "clock", "prescaler-mmcrh", "mmcrh", "baud-list"])

    def test_arrow_keys_move_between_prescaler_buttons(self):
        self.page.element("prescaler-x8").send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.page.checked_prescalers(), ["prescaler-x16"])
        self.page.element("prescaler-x16").send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(self.page.checked_prescalers(), ["prescaler-mmcrh"])
        self.assertTrue(self.page.element("mmcrh").is_enabled())

    def test_lists_by_keyboard(self):
        combo = self.page.element("clock-source")
        # Alt+Down drops the list down, Down moves in it, Enter picks.
        combo.send_keys(Keys.ALT, Keys.ARROW_DOWN)
        self.assertEqual(combo.get_attribute("aria-expanded"), "true")
        combo.send_keys(Keys.ARROW_DOWN, Keys.ENTER)
        self.assertEqual(combo.get_attribute("aria-expanded"), "false")
        self.assertEqual(self.page.value("clock"), "133000000")
        # With the list closed, Down picks the next item straight away; Escape closes unpicked.
        combo.send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.page.value("clock"), "100000000")
        combo.send_keys(Keys.F4, Keys.ARROW_DOWN, Keys.ESCAPE)
        self.assertEqual(self.page.state()["clock-source"], ["SCLK0", 2])
        # The baud list's last item, OTHER, by keyboard.
        baud_list = self.page.element("baud-list")
        baud_list.send_keys(Keys.ARROW_DOWN * 4)
        self.assertEqual(self.page.value("baud"), "0")
        self.assertEqual(self.page.state()["baud-list"], ["OTHER", 10])

    def test_enter_in_a_field_calculates_nothing_and_enter_or_space_presses_a_button(self):
        self.page.element("clock").send_keys(Keys.ENTER)
        self.page.element("cdv").send_keys(Keys.ENTER)
        self.assertEqual((self.page.value("cdv"), self.page.value("baud")), ("", ""))
        self.page.element("calculate-cdv").send_keys(Keys.ENTER)
        self.assertEqual(self.page.value("cdv"), "1")
        self.page.element("calculate-baud-rate").send_keys(Keys.SPACE)
        self.assertEqual(self.page.value("baud"), "115200")


if __name__ == "__main__":
    unittest.main()
