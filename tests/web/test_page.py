"""The page itself: one self-contained file laid out as the form's template places the controls,
named for assistive technology, working from disk and from a web server, with its Copy buttons."""

import functools
import http.server
import re
import threading
import unittest

from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

from web_support import PAGE, BrowserTest

# The form's template: each control's rectangle in dialog units and its text.
TEMPLATE = {
    "clock-source": ((13, 73, 81, 56), None),
    "clock-label": ((13, 39, 72, 8), "Input Clock :"),
    "prescaler-x1": ((107, 59, 29, 12), "x1"),
    "prescaler-x8": ((107, 74, 29, 12), "x8"),
    "prescaler-x16": ((107, 89, 29, 12), "x16"),
    "prescaler-x32": ((107, 104, 29, 12), "x32"),
    "prescaler-mmcrh": ((107, 119, 105, 12), "Other MMCRH value"),
    "clock": ((13, 53, 83, 12), None),
    "mmcrh": ((139, 75, 79, 12), None),
    "cdv-label": ((120, 218, 40, 10), "CDV (HEX) :"),
    "baud-list": ((15, 150, 77, 65), None),
    "baud-label": ((14, 219, 39, 9), "Baud Rate :"),
    "mmcrh-label": ((139, 64, 77, 9), "MMCRH value (HEX) :"),
    "cdv": ((161, 217, 37, 12), None),
    "calculate-cdv": ((11, 0, 92, 24), "Calculate CDV"),
    "calculate-baud-rate": ((115, 0, 92, 24), "Calculate Baud Rate"),
    "baud": ((54, 217, 56, 12), None),
    "bcr-label": ((99, 199, 61, 9), "BCR value (HEX) :"),
    "bcr": ((162, 196, 56, 12), None),
    "baud-list-label": ((16, 140, 69, 9), "Fixed Baud Rate :"),
}
GROUP_BOX = ((99, 38, 125, 108), "RCDV and TCDV (from MMCRH) :")
FORM_SIZE = (250, 237)

# Rectangles, in pixels from the form's corner, of the element that stands for each control (a
# radio button's label, a combo box's box), with the form's own size.
MEASURE = """
const form = document.getElementById('calculator-form').getBoundingClientRect();
const box = (e) => {
    const r = e.getBoundingClientRect();
    return [r.left - form.left, r.top - form.top, r.width, r.height];
};
const stand = (e) => e.type === 'radio' ? e.parentElement
                   : e.getAttribute('role') === 'combobox' ? e.parentElement : e;
const rects = {};
for (const id of arguments[0]) rects[id] = box(stand(document.getElementById(id)));
return {form: [form.width, form.height], rects: rects,
        group: box(document.querySelector('fieldset')),
        fieldHeight: document.getElementById('clock-source').getBoundingClientRect().height,
        editHeight: document.getElementById('clock').getBoundingClientRect().height};
"""


class LayoutTest(BrowserTest):
    def test_controls_stand_where_the_template_places_them(self):
        measured = self.driver.execute_script(MEASURE, list(TEMPLATE))
        unit_x = measured["form"][0] / FORM_SIZE[0]
        unit_y = measured["form"][1] / FORM_SIZE[1]
        self.assertGreater(unit_x, 1.5)

        def in_units(rect):
            x, y, w, h = rect
            return (x / unit_x, y / unit_y, w / unit_x, h / unit_y)

        rects = dict(measured["rects"], group=measured["group"])
        expected = dict({k: v[0] for k, v in TEMPLATE.items()}, group=GROUP_BOX[0])
        for control, rect in rects.items():
            for got, want in zip(in_units(rect), expected[control]):
                self.assertAlmostEqual(got, want, delta=0.5, msg=f"{control}: {in_units(rect)}")
        # A closed combo box is as high as an edit box.
        self.assertAlmostEqual(measured["fieldHeight"], measured["editHeight"], delta=1)

    def test_texts_are_the_forms(self):
        for control, (_, text) in TEMPLATE.items():
            if text is not None:
                element = self.page.element(control)
                shown = element.find_element("xpath", "..").text if control.startswith(
                    "prescaler-") else element.text
                self.assertEqual(shown, text)
        self.assertEqual(self.driver.find_element("css selector", "legend").text, GROUP_BOX[1])

    def test_lists_drop_down_over_the_form(self):
        self.page.element("baud-list").find_element("xpath", "..").find_element(
            "css selector", ".combo-button").click()
        shown = self.driver.execute_script("""
            const list = document.getElementById('baud-list-list').getBoundingClientRect();
            const x = list.left + 10, y = list.bottom - 4;
            return document.elementFromPoint(x, y).getAttribute('role');""")
        self.assertEqual(shown, "option")


class AccessibilityTest(BrowserTest):
    def test_fields_are_named_by_their_labels(self):
        names = {
            "clock": "Input Clock :",
            "clock-source": "Input Clock :",
            "mmcrh": "MMCRH value (HEX) :",
            "baud-list": "Fixed Baud Rate :",
            "cdv": "CDV (HEX) :",
            "baud": "Baud Rate :",
            "bcr": "BCR value (HEX) :",
        }
        for field, name in names.items():
            element = self.page.element(field)
            self.assertEqual(element.accessible_name, name, field)
        for field in ("clock", "mmcrh", "cdv", "baud", "bcr", "baud-list"):
            label = self.driver.find_elements("css selector", f'label[for="{field}"]')
            self.assertEqual(len(label), 1, f"{field} has no label of its own")
        self.assertEqual(self.page.element("clock-source").aria_role, "combobox")

    def test_prescaler_buttons_are_one_radio_group_with_its_legend(self):
        fieldset = self.driver.find_element("css selector", "fieldset")
        self.assertEqual(fieldset.aria_role, "group")
        self.assertEqual(fieldset.accessible_name, "RCDV and TCDV (from MMCRH) :")
        radios = fieldset.find_elements("css selector", 'input[type="radio"]')
        self.assertEqual([r.accessible_name for r in radios],
                         ["x1", "x8", "x16", "x32", "Other MMCRH value"])
        self.assertEqual({r.get_attribute("name") for r in radios}, {"prescaler"})

    def test_error_box_is_a_dialog_named_error(self):
        self.page.pick("baud-list", 10)
        self.page.click("calculate-cdv")
        box = self.page.element("error-box")
        self.assertEqual((box.aria_role, box.accessible_name), ("dialog", "ERROR"))


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class SelfContainedTest(BrowserTest):
    def test_one_small_file_that_loads_nothing_else(self):
        html = PAGE.read_text(encoding="utf-8")
        self.assertLess(PAGE.stat().st_size, 200 * 1024)
        self.assertIsNone(re.search(r'\b(src|href)\s*=\s*"(?!data:)', html),
                          "the page refers to a file")
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0)

    def test_from_a_static_web_server(self):
        handler = functools.partial(QuietHandler, directory=str(PAGE.parent))
        server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        thread = threading.Thread(target=server.serve_forever, daemon=True)
        thread.start()
        try:
            self.page.open(f"http://127.0.0.1:{server.server_port}/{PAGE.name}")
            self.page.pick("clock-source", 2)
            self.page.pick("baud-list", 9)
            self.page.choose("prescaler-x1")
            self.page.click("calculate-cdv")
            self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("35", "90035"))
        finally:
            server.shutdown()
            server.server_close()
            thread.join()


class CopyTest(BrowserTest):
    def wait_for_status(self, text):
        # Writing to the clipboard finishes after the click.
        WebDriverWait(self.driver, 5).until(
            lambda driver: self.page.element("copy-status").text == text)

    def paste_into(self, field_id):
        field = self.page.element(field_id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.CONTROL, "v")
        return self.page.value(field_id)

    def test_copy_buttons_put_the_fields_on_the_clipboard(self):
        # Enabled only while their field holds something to copy.
        self.assertFalse(self.page.element("copy-cdv").is_enabled())
        self.page.type_into("cdv", "1f")
        self.assertTrue(self.page.element("copy-cdv").is_enabled())
        self.assertFalse(self.page.element("copy-bcr").is_enabled())
        self.page.type_into("cdv", "")
        self.assertFalse(self.page.element("copy-cdv").is_enabled())
        self.page.pick("clock-source", 3)
        self.page.type_into("clock", "3686400")
        self.page.click("calculate-cdv")
        self.page.click("copy-bcr")
        self.wait_for_status("Copied BCR ???d0001")
        self.assertEqual(self.paste_into("baud"), "???d0001")
        self.page.click("copy-cdv")
        self.wait_for_status("Copied CDV 1")
        self.assertEqual(self.paste_into("baud"), "1")


if __name__ == "__main__":
    unittest.main()
