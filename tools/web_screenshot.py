#!/usr/bin/python3
"""Pictures of the real web page for docs/web-page.md, taken by headless Chromium.

docs/web-page.png: the page after Calculate CDV with a 10 MHz clock, 57600 baud and x8: beside the
form, the rate of the result, the Copy panel, and the best-divisor search, whose closest
candidates are x1 CDV 56 and, for x8, CDV a rather than the truncated 9. docs/web-error-box.png:
the ERROR box that Calculate CDV shows for OTHER with a rate of 0.

    tools/web_screenshot.py [PAGE] [DOCS]     (defaults: build/web/quarvel.html, docs)
"""

import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
from web_support import QuarvelPage, start_browser, stop_browser  # noqa: E402

# Wide enough for the form and the panels beside it, high enough for the whole page.
WINDOW = (1200, 830)


def main():
    page_path = Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/quarvel.html").resolve()
    docs = Path(sys.argv[2] if len(sys.argv) > 2 else "docs")
    driver, profile = start_browser()
    try:
        driver.set_window_size(*WINDOW)
        # The viewport, not the window, is what the picture holds.
        inner = driver.execute_script("return [window.innerWidth, window.innerHeight]")
        driver.set_window_size(2 * WINDOW[0] - inner[0], 2 * WINDOW[1] - inner[1])

        page = QuarvelPage(driver).open(page_path.as_uri())
        page.type_into("clock", "10000000")
        page.pick("baud-list", 5)
        page.click("calculate-cdv")
        page.click("copy-best-snippet")
        page.element("calculate-cdv").click()
        driver.execute_script("document.activeElement.blur()")
        driver.save_screenshot(str(docs / "web-page.png"))

        page.open(page_path.as_uri())
        page.pick("baud-list", 10)
        page.click("calculate-cdv")
        driver.save_screenshot(str(docs / "web-error-box.png"))
    finally:
        stop_browser(driver, profile)
    print(f"wrote {docs / 'web-page.png'} and {docs / 'web-error-box.png'}")


if __name__ == "__main__":
    main()
