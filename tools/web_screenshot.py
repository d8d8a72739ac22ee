#!/usr/bin/python3
"""Pictures of the real web page for docs/web-page.md, taken by headless Chromium.

docs/web-page.png: the page after Calculate CDV with a 10 MHz clock, 57600 baud and x8: beside the
form, the rate of the result, the Copy panel, and the best-divisor search, whose closest
candidates are x1 CDV 56 and, for x8, CDV a rather than the truncated 9. docs/web-error-box.png:
the ERROR box that Calculate CDV shows for OTHER with a rate of 0. docs/web-panels.png: further
down the same page, the rates at the form's clock and the clock chooser. docs/web-phone.png: the
same calculation opened from a link on a phone's screen, 390 pixels across, and
docs/web-phone-page.png the whole of that page.

    tools/web_screenshot.py [PAGE] [DOCS]     (defaults: build/web/quarvel.html, docs)
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
from web_support import QuarvelPage, set_viewport, start_browser, stop_browser  # noqa: E402

# Wide enough for the form and the panels beside it, high enough for the whole form.
DESKTOP = (1200, 830)
# A phone held upright.
PHONE = (390, 844)
# The calculation of the pictures, as a link gives it.
TEN_MEGAHERTZ = "#source=0&clock=10000000&baud=5&prescaler=x8&tolerance=2"


def main():
    page_path = Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/quarvel.html").resolve()
    docs = Path(sys.argv[2] if len(sys.argv) > 2 else "docs")
    driver, profile = start_browser()
    written = []

    def save(name):
        driver.save_screenshot(str(docs / name))
        written.append(str(docs / name))

    try:
        page = QuarvelPage(driver).open(page_path.as_uri())
        set_viewport(driver, *DESKTOP)
        page.type_into("clock", "10000000")
        page.pick("baud-list", 5)
        page.click("calculate-cdv")
        page.click("copy-best-snippet")
        page.element("calculate-cdv").click()
        driver.execute_script("document.activeElement.blur()")
        save("web-page.png")

        driver.execute_script("document.getElementById('rates-panel').scrollIntoView()")
        save("web-panels.png")

        page.open(page_path.as_uri())
        page.pick("baud-list", 10)
        page.click("calculate-cdv")
        save("web-error-box.png")

        set_viewport(driver, *PHONE)
        page.open(page_path.as_uri() + TEN_MEGAHERTZ)
        save("web-phone.png")
        height = driver.execute_script("return document.documentElement.scrollHeight")
        set_viewport(driver, PHONE[0], height)
        save("web-phone-page.png")
    finally:
        stop_browser(driver, profile)
    print("wrote " + ", ".join(written))


if __name__ == "__main__":
    main()
