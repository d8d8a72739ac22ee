#!/usr/bin/python3
"""Time from opening the web page to its form being ready, in headless Chromium.

Opens the page from disk again and again in one headless Chromium (WebDriver) and reads how long
after the start of each navigation the page marked "quarvel-form-ready": the module is compiled
and instantiated, the form has its defaults and takes input. Prints every run, then the median.

    tools/measure_web_ready.py [PAGE] [--runs N]      (PAGE defaults to build/web/quarvel.html)
"""

import argparse
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
from web_support import QuarvelPage, start_browser, stop_browser  # noqa: E402

TIMES = """
const mark = (name) => performance.getEntriesByName(name)[0].startTime;
const navigation = performance.getEntriesByType('navigation')[0];
return {ready: mark('quarvel-form-ready'), parsed: navigation.domContentLoadedEventStart};
"""


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page", nargs="?", default="build/web/quarvel.html")
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    page_path = Path(args.page).resolve()
    if not page_path.is_file():
        sys.exit(f"no page at {page_path}; build it with make web")

    driver, profile = start_browser()
    try:
        page = QuarvelPage(driver)
        ready = []
        after_parse = []
        for run in range(1, args.runs + 1):
            page.open(page_path.as_uri())
            times = driver.execute_script(TIMES)
            ready.append(times["ready"])
            after_parse.append(times["ready"] - times["parsed"])
            print(f"run {run:2}: form ready {times['ready']:6.1f} ms after opening "
                  f"(document parsed at {times['parsed']:6.1f} ms)")
            # A blank page between runs, so that each run opens the page anew.
            driver.get("about:blank")
            time.sleep(0.05)
    finally:
        stop_browser(driver, profile)

    print(f"{page_path.name}, {page_path.stat().st_size} bytes: form ready after "
          f"{statistics.median(ready):.1f} ms (median of {len(ready)} runs; "
          f"fastest {min(ready):.1f} ms, slowest {max(ready):.1f} ms; first run {ready[0]:.1f} ms)")
    print(f"of which after the document was parsed (module compiled and started, defaults set): "
          f"{statistics.median(after_parse):.1f} ms median")


if __name__ == "__main__":
    main()
