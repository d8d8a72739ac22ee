"""The page on a phone, 360 to 430 pixels across: everything within the screen, nothing cut off,
nothing that scrolls sideways, no control over another, and the form still works; at a desktop's
width the form stands where its template places it (test_page.LayoutTest)."""

import unittest

from web_support import BrowserTest, page_url, set_viewport

PHONE_WIDTHS = (360, 390, 430)
PHONE_HEIGHT = 800

# A calculation that fills every panel: 10 MHz, 57600 baud, x8.
FILLED = "source=0&clock=10000000&baud=5&prescaler=x8&tolerance=2"

# What lies beyond the page's width, what is cut off inside its box, and which of the form's
# controls cover another, read in one go. An element that is not shown (hidden, or in a list that
# is not dropped down) takes no part.
MEASURE = """
const width = document.documentElement.clientWidth;
const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden'
    && !e.closest('.visually-hidden');
const name = (e) => e.id || (e.tagName.toLowerCase() + '.' + e.className + ' "'
    + (e.textContent || '').trim().slice(0, 20) + '"');
const beyond = [];
const cut = [];
for (const e of document.body.querySelectorAll('*')) {
    if (!shown(e)) continue;
    const r = e.getBoundingClientRect();
    if (r.left < -0.5 || r.right > width + 0.5) beyond.push([name(e), r.left, r.right]);
    // A button, label, legend or table cell whose text does not fit shows it cut off.
    if (e.matches('button, label, legend, td, th, h1, h2, p, input')
            && e.scrollWidth > e.clientWidth + 1 && getComputedStyle(e).overflowX !== 'visible') {
        cut.push([name(e), e.scrollWidth, e.clientWidth]);
    }
    if (e.matches('button, label, legend') && e.scrollWidth > e.clientWidth + 1) {
        cut.push([name(e), e.scrollWidth, e.clientWidth]);
    }
}
const controls = [...document.querySelectorAll(
    '#calculator-form > *:not(fieldset), #calculator-form legend, #calculator-form .radio')]
    .filter(shown);
const overlaps = [];
for (let i = 0; i < controls.length; i++) {
    for (let j = i + 1; j < controls.length; j++) {
        const a = controls[i].getBoundingClientRect(), b = controls[j].getBoundingClientRect();
        if (a.left < b.right - 0.5 && b.left < a.right - 0.5
                && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5) {
            overlaps.push([name(controls[i]), name(controls[j])]);
        }
    }
}
const group = document.querySelector('#calculator-form fieldset').getBoundingClientRect();
const inGroup = ['mmcrh', 'mmcrh-label', 'prescaler-x1', 'prescaler-mmcrh'].every((id) => {
    const r = (document.getElementById(id).closest('.radio') || document.getElementById(id))
        .getBoundingClientRect();
    return r.left >= group.left && r.right <= group.right && r.top >= group.top
        && r.bottom <= group.bottom;
});
return {scrollWidth: document.documentElement.scrollWidth, width: width, beyond: beyond,
        cut: cut, overlaps: overlaps, inGroup: inGroup,
        formWidth: document.getElementById('calculator-form').getBoundingClientRect().width};
"""


class PhoneTest(BrowserTest):
    def tearDown(self):
        set_viewport(self.driver, 1100, 800)

    def test_nothing_is_cut_off_or_scrolls_sideways(self):
        for width in PHONE_WIDTHS:
            with self.subTest(width=width):
                set_viewport(self.driver, width, PHONE_HEIGHT)
                self.page.open(page_url(FILLED))
                self.assertEqual(self.page.value("cdv"), "9")
                measured = self.driver.execute_script(MEASURE)
                self.assertLessEqual(measured["scrollWidth"], measured["width"])
                self.assertEqual(measured["beyond"], [])
                self.assertEqual(measured["cut"], [])
                self.assertEqual(measured["overlaps"], [])
                # The prescaler buttons and the MMCRH field stay inside their group box.
                self.assertTrue(measured["inGroup"])
                self.assertLessEqual(measured["formWidth"], width)

    def test_the_form_works_at_a_phones_width(self):
        set_viewport(self.driver, 390, PHONE_HEIGHT)
        self.page.open()
        self.page.pick("clock-source", 1)
        self.page.pick("baud-list", 6)
        self.page.click("calculate-cdv")
        self.assertEqual((self.page.value("cdv"), self.page.value("bcr")), ("47", "210047"))
        # A dropped list stays on the screen.
        self.page.element("baud-list").find_element("xpath", "..").find_element(
            "css selector", ".combo-button").click()
        right = self.driver.execute_script(
            "return document.getElementById('baud-list-list').getBoundingClientRect().right")
        self.assertLessEqual(right, self.driver.execute_script(
            "return document.documentElement.clientWidth"))
        self.page.click("baud-list-9")
        self.page.type_into("cdv", "35")
        self.page.choose("prescaler-x1")
        self.page.click("calculate-baud-rate")
        # 133000000 / ((0x35 + 1) x 1 x 2) = 1231481.
        self.assertEqual(self.page.value("baud"), "1231481")


if __name__ == "__main__":
    unittest.main()
