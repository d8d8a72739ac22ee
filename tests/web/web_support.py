"""Driving the built web page in headless Chromium as a user would, and running quarvel-calc.

The tests find the page and the calculator through QUARVEL_WEB_PAGE and QUARVEL_CALC, which
CTest sets to the built files.
"""

import atexit
import os
import shutil
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

PAGE = Path(os.environ.get("QUARVEL_WEB_PAGE", "build/web/quarvel.html")).resolve()
CALC = Path(os.environ.get("QUARVEL_CALC", "build/cli/quarvel-calc")).resolve()

# Headless Chromium as root, with nothing that reaches for the network or a profile, and no
# throttling of a page that no one sees.
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--disable-gpu",
    "--disable-dev-shm-usage",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--disable-renderer-backgrounding",
    "--disable-background-timer-throttling",
    "--disable-backgrounding-occluded-windows",
    "--window-size=1100,800",
]

READY_TIMEOUT = 20

# The form's elements, by the ids the page gives them.
FIELDS = ("clock", "mmcrh", "baud", "cdv", "bcr")
PRESCALERS = ("prescaler-x1", "prescaler-x8", "prescaler-x16", "prescaler-x32", "prescaler-mmcrh")
CLI_PRESCALERS = ("x1", "x8", "x16", "x32", "mmcrh")

CLOCK_SOURCES = ["BCLK_in", "TCLK", "SCLK0", "other clock"]
BAUD_ITEMS = ["2400", "4800", "9600", "19200", "38400", "57600", "115200", "230400",
              "460800", "921600", "OTHER"]

MESSAGES = {
    "BaudRateZero": "Baud rate cannot be zero. Re-enter the baud rate.",
    "RcdvTcdvMismatch": "RCDV value is different than TCDV value. These values must be identical.",
    "CdvInvalid": "The calculated CDV value invalid. Re-enter parameters.",
}


def start_browser():
    """A fresh headless Chromium with a profile of its own; returns (driver, profile folder)."""
    profile = tempfile.mkdtemp(prefix="quarvel-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in CHROMIUM_FLAGS + [f"--user-data-dir={profile}"]:
        options.add_argument(flag)
    # Commands return without waiting for navigations; QuarvelPage.open waits for the page itself.
    options.page_load_strategy = "none"
    service = Service(executable_path=shutil.which("chromedriver") or "/usr/bin/chromedriver")
    driver = webdriver.Chrome(service=service, options=options)
    return driver, profile


def stop_browser(driver, profile):
    try:
        driver.quit()
    finally:
        shutil.rmtree(profile, ignore_errors=True)


# Read in one go: WebDriver asks the browser once instead of a dozen times.
STATE = """
const [fields, prescalers] = arguments;
const byId = (id) => document.getElementById(id);
const state = {};
for (const id of fields) state[id] = byId(id).value;
state['mmcrh enabled'] = !byId('mmcrh').disabled;
for (const combo of ['clock-source', 'baud-list']) {
    const selected = document.querySelector(`#${combo}-list [aria-selected="true"]`);
    state[combo] = [byId(combo).value, selected ? Number(selected.dataset.index) : -1];
}
state.checked = prescalers.filter((id) => byId(id).checked);
return state;
"""


class UserActions:
    """Clicks and keys, sent to the browser as one run of real input events.

    Each WebDriver command costs a round trip of tens of milliseconds; a run of actions costs
    one. The pointer moves without a pause, as the test has no use for the default 250 ms.
    """

    def __init__(self, page):
        self.page = page
        self.chain = ActionChains(page.driver, duration=0)

    def click(self, element_id):
        self.chain.click(self.page.element(element_id))
        return self

    def pick(self, combo_id, index):
        """Drops the list down with its button and clicks the item."""
        button = self.page.element(combo_id).find_element(By.XPATH, "..").find_element(
            By.CSS_SELECTOR, ".combo-button")
        self.chain.click(button).click(self.page.element(f"{combo_id}-{index}"))
        return self

    def type_into(self, element_id, text):
        """Selects what the field holds and types over it, as a user replaces a field's text."""
        self.chain.click(self.page.element(element_id))
        self.chain.key_down(Keys.CONTROL).send_keys("a").key_up(Keys.CONTROL)
        self.chain.send_keys(text if text else Keys.DELETE)
        return self

    def key(self, *keys):
        self.chain.send_keys(*keys)
        return self

    def perform(self):
        self.chain.perform()


class QuarvelPage:
    """The calculator page in one browser tab, worked through the keyboard and the mouse."""

    def __init__(self, driver):
        self.driver = driver

    def open(self, url=None):
        # WebDriver returns from a navigation without waiting for the page (the browser runs with
        # the page load strategy "none", which also spares every later command a wait), so the
        # page being left is marked, lest it be taken for the new one. An address that differs
        # from the page's only after "#" would not load the page again: a blank page comes first.
        url = url or PAGE.as_uri()
        if url.split("#")[0] == self.driver.current_url.split("#")[0] and "#" in url:
            self.driver.get("about:blank")
        self.driver.execute_script("document.documentElement.dataset.state = 'left'")
        self.driver.get(url)
        deadline = time.monotonic() + READY_TIMEOUT
        while time.monotonic() < deadline:
            state = self.driver.execute_script("return document.documentElement.dataset.state")
            if state == "ready":
                return self
            if state == "failed":
                raise AssertionError("the page could not start: " +
                                     self.element("start-problem").text)
            time.sleep(0.02)
        raise AssertionError("the page did not get ready")

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def value(self, element_id):
        return self.element(element_id).get_property("value")

    def act(self):
        """A run of clicks and keys to send in one go."""
        return UserActions(self)

    def type_into(self, element_id, text):
        self.act().type_into(element_id, text).perform()

    def pick(self, combo_id, index):
        self.act().pick(combo_id, index).perform()

    def selection(self, combo_id):
        selected = self.driver.find_elements(
            By.CSS_SELECTOR, f'#{combo_id}-list [aria-selected="true"]')
        return int(selected[0].get_attribute("data-index")) if selected else -1

    def choose(self, prescaler_id):
        self.act().click(prescaler_id).perform()

    def checked_prescalers(self):
        return [p for p in PRESCALERS if self.element(p).is_selected()]

    def click(self, button_id):
        self.act().click(button_id).perform()

    def error_box_open(self):
        return self.driver.execute_script("return document.getElementById('error-box').open")

    def error_box(self):
        """The open ERROR box's title, message and buttons, or None when no box is open."""
        if not self.error_box_open():
            return None
        box = self.element("error-box")
        return {
            "title": self.element("error-title").text,
            "message": self.element("error-message").text,
            "buttons": [b.text for b in box.find_elements(By.TAG_NAME, "button")],
        }

    def close_error_box(self):
        self.click("error-ok")

    def state(self):
        """Everything the form holds: field texts, enabled states, selections, checked buttons."""
        return self.driver.execute_script(STATE, list(FIELDS), list(PRESCALERS))

    def best_panel(self):
        """The search's rows and notes as the page shows them, and the two C snippets it copies."""
        self.driver.execute_script(STUB_CLIPBOARD)
        shown = self.driver.execute_script(BEST_SHOWN)
        shown["rows"] = [tuple(row) for row in shown["rows"]]
        return shown

    def rate_panel(self):
        return {name: self.element(f"rate-{name}").text
                for name in ("cdv", "wanted", "actual", "error")}

    def focused_id(self):
        return self.driver.execute_script(
            "const e = document.activeElement; return e ? e.id : null")


def run_calc(*arguments):
    """quarvel-calc's exit code, stdout and stderr."""
    done = subprocess.run([str(CALC), *arguments], capture_output=True, text=True, timeout=30)
    return done.returncode, done.stdout, done.stderr


def calc_message(err):
    """The calculation's message: the last line on stderr, after any warnings about texts that
    are not read whole."""
    return err.strip().splitlines()[-1]


def calc_cdv(clock, baud_index, baud, prescaler, mmcrh, source):
    """What quarvel-calc cdv gives: {cdv, bcr, actual, error} or {message}."""
    code, out, err = run_calc("cdv", f"--clock={clock}", f"--baud-index={baud_index}",
                              f"--baud={baud}", f"--prescaler={CLI_PRESCALERS[prescaler]}",
                              f"--mmcrh={mmcrh}", f"--source={source}")
    if code == 1:
        return {"message": calc_message(err)}
    if code != 0:
        raise AssertionError(f"quarvel-calc cdv exited {code}: {err}")
    lines = dict(line.split(" ", 1) for line in out.splitlines())
    return {"cdv": lines["CDV"], "bcr": lines["BCR"], "actual": lines["ACTUAL"],
            "error": lines["ERROR"]}


def calc_baud(clock, cdv, prescaler, mmcrh):
    """What quarvel-calc baud gives: {baud} or {message}."""
    code, out, err = run_calc("baud", f"--clock={clock}", f"--cdv={cdv}",
                              f"--prescaler={CLI_PRESCALERS[prescaler]}", f"--mmcrh={mmcrh}")
    if code == 1:
        return {"message": calc_message(err)}
    if code != 0:
        raise AssertionError(f"quarvel-calc baud exited {code}: {err}")
    return {"baud": out.strip().removeprefix("BAUD ")}


def parse_best(text):
    """The candidate rows and notes of quarvel-calc best's text: rows as (prescaler, CDV, BCR,
    actual, error, calculated, within), notes as texts."""
    rows, notes = [], []
    lines = text.splitlines()
    header = lines.index(next(line for line in lines if line.startswith("PRESCALER ")))
    for line in lines[header + 1:]:
        if line.startswith("NOTE "):
            notes.append(line.removeprefix("NOTE "))
            continue
        prescaler, cdv, bcr, actual, error, *marks = line.split()
        rows.append((prescaler, cdv, bcr, actual, error, "calculated" in marks, "within" in marks))
    return rows, notes


def calc_best(clock, baud_index, baud, source, tolerance):
    """What quarvel-calc best prints for the inputs of a successful Calculate CDV: (rows, notes)."""
    code, out, err = run_calc("best", f"--clock={clock}", f"--baud-index={baud_index}",
                              f"--baud={baud}", f"--source={source}", f"--tolerance={tolerance}")
    # 1: no candidate at all, 3: none within the tolerance; both print the search.
    if code not in (0, 1, 3):
        raise AssertionError(f"quarvel-calc best exited {code}: {err}")
    return parse_best(out)


def calc_snippet(arguments, name):
    """The C snippet that quarvel-calc prints with --format c, or None when it prints none."""
    code, out, err = run_calc(*arguments, "--format=c", f"--name={name}")
    if code not in (0, 1, 3):
        raise AssertionError(f"quarvel-calc {arguments[0]} --format c exited {code}: {err}")
    return out or None


# Stands in for the clipboard: what the page copies is kept in window.copiedTexts.
STUB_CLIPBOARD = """
window.copiedTexts = [];
navigator.clipboard.writeText = async (text) => { window.copiedTexts.push(text); };
"""

# The best-divisor panel as shown, and the two C snippets as the Copy buttons copy them (null
# where a button copies nothing), read in one go.
BEST_SHOWN = """
const byId = (id) => document.getElementById(id);
const rows = byId('best-table').hidden ? [] : [...byId('best-rows').rows].map((row) => {
    const cells = [...row.cells].map((cell) => cell.textContent);
    return [...cells.slice(0, 5), cells[5].includes('calculated'), cells[5].includes('within')];
});
const notes = byId('best-notes').hidden ? [] : [...byId('best-notes').children].map((li) => li.textContent);
const copied = (id) => {
    const before = window.copiedTexts.length;
    byId(id).click();
    return window.copiedTexts.length > before ? window.copiedTexts.at(-1) : null;
};
return {rows: rows, notes: notes, cdvSnippet: copied('copy-snippet'),
        bestSnippet: copied('copy-best-snippet')};
"""


_shared_browser = None


def shared_browser():
    """One browser for all the tests of a run, started on first use: a start takes seconds."""
    global _shared_browser
    if _shared_browser is None:
        _shared_browser = start_browser()
        atexit.register(stop_browser, *_shared_browser)
    return _shared_browser[0]


def set_viewport(driver, width, height):
    """Sizes the window so that the page's viewport, scroll bar included, is width x height."""
    driver.set_window_size(width, height)
    # On a busy machine the page may see the new size a moment after the window has it.
    for _ in range(20):
        inner = driver.execute_script("return [window.innerWidth, window.innerHeight]")
        if inner == [width, height]:
            return
        window = driver.get_window_size()
        driver.set_window_size(window["width"] + width - inner[0],
                               window["height"] + height - inner[1])
        time.sleep(0.05)
    raise AssertionError(f"the viewport would not take {width} x {height}")


def page_url(fragment=""):
    """The page's address, with a state after "#" when given."""
    return PAGE.as_uri() + (f"#{fragment}" if fragment else "")


class BrowserTest(unittest.TestCase):
    """Every test opens the page afresh, in the run's one browser."""

    @classmethod
    def setUpClass(cls):
        if not PAGE.is_file():
            raise AssertionError(f"no page at {PAGE}: build it with make web")
        cls.driver = shared_browser()

    def setUp(self):
        self.page = QuarvelPage(self.driver).open()
