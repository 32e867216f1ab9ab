#!/usr/bin/python3
"""The page in a real browser (Debian's chromium, headless, through chromedriver), opened from
disk: what a user types and clicks, and what the page shows, against the native command line.

Usage: /usr/bin/python3 web/tests/browser_test.py PAGE.html NATIVE_CLI [TEST...]
       /usr/bin/python3 web/tests/browser_test.py PAGE.html NATIVE_CLI --screenshot PNG
       /usr/bin/python3 web/tests/browser_test.py PAGE.html NATIVE_CLI --screenshots FOLDER
"""
import base64
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.common.print_page_options import PrintOptions
from selenium.webdriver.support.ui import Select, WebDriverWait

PAGE = NATIVE = SCREENSHOT = None


def terminal(*args, locale="C.UTF-8"):
    """The native command line run on ARGS in LOCALE: its exit status, output and messages."""
    env = dict(os.environ, LC_ALL=locale, LANG=locale)
    return subprocess.run([NATIVE, *args], capture_output=True, text=True, env=env, check=False)


def native(*args, locale="C.UTF-8"):
    """The native command line's JSON for ARGS."""
    return json.loads(terminal(*args, locale=locale).stdout)


def said_in_chinese(*args):
    """The message the native command line gives on a Chinese terminal, without its prefix."""
    return terminal(*args, locale="zh_CN.UTF-8").stderr.strip().removeprefix("baud430-cli: ")


def start_browser(width=1200, height=1000, language="en-US"):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     f"--window-size={width},{height}", f"--lang={language}",
                     "--allow-file-access-from-files"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


SHEETS = {"A4": (21.0, 29.7), "Letter": (21.59, 27.94)}


def printed(browser, sheet, path=None):
    """The page as Chromium prints it on SHEET (A4 or Letter): the text of each sheet, as
    poppler's pdftotext lays it out. The PDF is kept at PATH where one is given."""
    options = PrintOptions()
    options.page_width, options.page_height = SHEETS[sheet]
    pdf = base64.b64decode(browser.print_page(options))
    with tempfile.TemporaryDirectory() as folder:
        path = path or os.path.join(folder, "page.pdf")
        with open(path, "wb") as file:
            file.write(pdf)
        text = subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True,
                              text=True, check=True).stdout
    return text.split("\f")[:-1]


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = start_browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def open(self, query=""):
        self.browser.get("file://" + os.path.abspath(PAGE) + query)
        WebDriverWait(self.browser, 20).until(
            lambda b: b.execute_script("return document.body.dataset.ready === 'true'"))

    def find(self, element_id):
        return self.browser.find_element(By.ID, element_id)

    def type_into(self, element_id, text):
        field = self.find(element_id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text or Keys.BACKSPACE)

    def summary(self):
        """The registers shown, by setting: {setting: {name: value}}."""
        return self.browser.execute_script("""
            const settings = {};
            for (const box of document.querySelectorAll('#summary .setting')) {
              const names = [...box.querySelectorAll('dt')].map((n) => n.textContent);
              const values = [...box.querySelectorAll('dd')].map((n) => n.textContent);
              settings[box.dataset.setting ?? box.id] =
                Object.fromEntries(names.map((n, i) => [n, values[i]]));
            }
            return settings;""")

    def chart_columns(self):
        return self.browser.execute_script("""
            return [...document.querySelectorAll('#chart g.bit')].map((g) => ({
              name: g.dataset.name, tx: Number(g.dataset.transmit),
              min: Number(g.dataset.receiveMin), max: Number(g.dataset.receiveMax),
              trouble: g.classList.contains('trouble')}));""")

    def test_query_link_shows_the_usart_result_of_the_command_line(self):
        self.open("?clock=32768&baud=9600&module=usart&frame=8N1")
        plain = native("--json", "32768", "9600")
        shown = self.summary()["usart-setting"]
        for name in ("UBR1", "UBR0", "UMCTL", "P_Error", "N_Error"):
            self.assertEqual(shown[name], plain[name], name)
        bits = native("bits", "--json", "32768", "9600")["bits"]
        columns = self.chart_columns()
        self.assertEqual([c["name"] for c in columns], [b["name"] for b in bits])
        for column, bit in zip(columns, bits):
            self.assertEqual((column["tx"], column["min"], column["max"]),
                             (bit["transmit_error"], bit["receive_error_min"],
                              bit["receive_error_max"]))
        # D7 is sampled 44 % early: the chart marks no bit as failing, the table lists all.
        self.assertFalse(any(c["trouble"] for c in columns))
        self.assertEqual(len(self.find("bits").find_elements(By.CSS_SELECTOR, "tbody tr")),
                         len(bits))
        # The table of every rate follows when the browser is idle.
        rates = native("table", "--json", "32768")["rates"]
        WebDriverWait(self.browser, 5).until(lambda b: len(
            self.find("rates").find_elements(By.CSS_SELECTOR, "tbody tr")) == len(rates))
        rows = self.browser.execute_script("""
            return [...document.querySelectorAll('#rates tbody tr')].map(
              (tr) => [...tr.children].map((c) => c.textContent));""")
        for row, rate in zip(rows, rates):
            self.assertEqual(row[0].split(" ")[0], str(rate["baud"]))  # the current one marked
            if rate["status"] == "ok":
                self.assertEqual(row[3], rate["UMCTL"])
        # The baud rates offered while typing are the command line's standard rates.
        offered = self.browser.execute_script(
            "return [...document.querySelectorAll('#bauds option')].map((o) => o.value);")
        self.assertEqual(offered, [str(rate["baud"]) for rate in rates])
        code = subprocess.run([NATIVE, "bits", "--code", "usart0", "32768", "9600"],
                              capture_output=True, text=True, check=False).stdout
        self.assertEqual(self.find("code").text.strip(), code.strip())

    def test_typing_recalculates_and_a_bad_input_keeps_the_last_result(self):
        self.open("?clock=32768&baud=9600&module=eusci&frame=8N1")
        self.type_into("clock", "8000000")
        self.type_into("baud", "115200")
        search = native("eusci", "--json", "8000000", "115200")[1]
        self.assertEqual(self.summary()["search"]["UCBRx"], str(search["UCBRx"]))
        WebDriverWait(self.browser, 5).until(lambda b: "clock=8000000" in b.current_url)
        query = urllib.parse.parse_qs(urllib.parse.urlparse(self.browser.current_url).query)
        self.assertEqual(query["clock"], ["8000000"])
        self.assertEqual(query["module"], ["eusci"])

        self.type_into("clock", "8x")
        self.assertIn("not a valid number", self.find("clock-message").text)
        self.assertEqual(self.find("clock").get_attribute("aria-invalid"), "true")
        self.assertEqual(self.summary()["search"]["UCBRx"], str(search["UCBRx"]))
        self.assertIn("stale", self.find("results").get_attribute("class"))

        self.type_into("clock", "8000000")
        self.assertEqual(self.find("clock-message").text, "")
        self.assertNotIn("stale", self.find("results").get_attribute("class"))

    def results(self):
        """What the results show, as markup, and which setting is chosen bit by bit."""
        return self.browser.execute_script("""
            const ids = ['summary', 'shown-heading', 'status-line', 'chart', 'bits', 'code'];
            return [...ids.map((id) => document.getElementById(id).outerHTML),
                    [...document.querySelectorAll('#summary input')].map((i) => i.checked)];""")

    def test_results_changed_in_place_are_those_of_the_link_opened_anew(self):
        # The results are changed where they differ rather than written anew: after each change
        # below they must be what the same link shows when opened, with no node or attribute of
        # the last result left behind (settings, bits and ticks come and go between the steps).
        self.open("?clock=32768&baud=9600&module=usart&frame=8N1")
        steps = [
            (lambda: Select(self.find("module")).select_by_value("eusci"), "module=eusci"),
            (lambda: self.type_into("clock", "8000000"), "clock=8000000"),
            (lambda: Select(self.find("stop-bits")).select_by_value("2"), "frame=8N2"),
            (lambda: Select(self.find("parity")).select_by_value("E"), "frame=8E2"),
            (lambda: self.type_into("baud", "115200"), "baud=115200"),
            (lambda: self.find("summary").find_element(
                By.CSS_SELECTOR, "input[value=recipe]").click(), "setting=recipe"),
            (lambda: Select(self.find("module")).select_by_value("usart"), "module=usart"),
            (lambda: Select(self.find("data-bits")).select_by_visible_text("7"), "frame=7E2"),
            (lambda: self.type_into("baud", "300"), "baud=300"),
        ]
        for change, marker in steps:
            change()
            WebDriverWait(self.browser, 5).until(lambda b, m=marker: m in b.current_url)
            link, changed = self.browser.current_url, self.results()
            self.browser.get(link)
            WebDriverWait(self.browser, 20).until(
                lambda b: b.execute_script("return document.body.dataset.ready === 'true'"))
            self.assertEqual(changed, self.results(), f"after {marker}")

    def test_module_frame_and_part_number(self):
        self.open("?clock=1000000&baud=9600&module=usart")
        Select(self.find("module")).select_by_value("usci")
        self.assertTrue(self.find("oversampling").is_displayed())
        self.find("oversampling").click()
        Select(self.find("parity")).select_by_value("E")
        expected = native("usci", "--json", "--oversampling", "--frame", "8E1", "1000000", "9600")
        shown = self.summary()
        for setting in expected:
            self.assertEqual(shown[setting["setting"]]["UCBRx"], str(setting["UCBRx"]))
            self.assertEqual(shown[setting["setting"]]["UCOS16"], "1")
        self.assertEqual(len(self.chart_columns()), len(expected[1]["bits"]))  # parity bit too
        WebDriverWait(self.browser, 5).until(lambda b: "frame=8E1" in b.current_url)

        # A part with two USCI_A instances offers both for the C lines.
        self.type_into("device", "MSP430F5529")
        self.assertEqual([o.text for o in Select(self.find("instance")).options],
                         ["USCI_A0", "USCI_A1"])
        Select(self.find("instance")).select_by_value("A1")
        code = subprocess.run([NATIVE, "usci", "--code", "--instance", "A1", "--oversampling",
                               "--frame", "8E1", "1000000", "9600"],
                              capture_output=True, text=True, check=False).stdout
        self.assertEqual(self.find("code").text.strip(), code.strip())
        WebDriverWait(self.browser, 5).until(lambda b: "instance=A1" in b.current_url)

        # A part with the eUSCI only picks that module.
        Select(self.find("module")).select_by_value("usart")
        self.type_into("device", "MSP430FR2433")
        self.assertEqual(Select(self.find("module")).first_selected_option.get_attribute("value"),
                         "eusci")
        self.assertIn("Modules of this part: eUSCI_A0, eUSCI_A1",
                      self.find("device-message").text)
        self.type_into("device", "MSP430XYZ")
        self.assertIn("no known MSP430 device", self.find("device-message").text)

    def test_language_switch_and_following_the_browser(self):
        self.open("?clock=1000&baud=9600&module=usart")
        english = self.find("message").text
        self.assertIn("input frequency is too low", english)
        self.find("language").click()
        self.assertEqual(self.browser.execute_script("return document.documentElement.lang"), "zh-CN")
        self.assertEqual(self.find("results-heading").text, "结果")
        # What the terminal says in Chinese.
        chinese = said_in_chinese("1000", "9600")
        self.assertIn("输入频率", chinese)
        self.assertIn(chinese, self.find("message").text)
        WebDriverWait(self.browser, 5).until(lambda b: "lang=zh" in b.current_url)

        chinese_browser = start_browser(language="zh-CN")
        try:
            chinese_browser.get("file://" + os.path.abspath(PAGE))
            WebDriverWait(chinese_browser, 20).until(
                lambda b: b.execute_script("return document.body.dataset.ready === 'true'"))
            self.assertEqual(chinese_browser.find_element(By.ID, "results-heading").text, "结果")
        finally:
            chinese_browser.quit()

    def test_copy_button_and_keyboard_only_use(self):
        self.open("?clock=8000000&baud=115200&module=eusci")
        self.find("copy").send_keys(Keys.ENTER)
        WebDriverWait(self.browser, 5).until(lambda b: self.find("copy-status").text != "")
        self.assertEqual(self.find("copy-status").text, "Copied.")
        # Tab from the language button walks the inputs in reading order.
        self.find("language").send_keys(Keys.TAB)
        order = []
        for _ in range(5):
            order.append(self.browser.switch_to.active_element.get_attribute("id"))
            self.browser.switch_to.active_element.send_keys(Keys.TAB)
        self.assertEqual(order, ["clock", "baud", "module", "instance", "data-bits"])
        for field in ("clock", "baud", "module", "device"):
            label = self.browser.find_elements(By.CSS_SELECTOR, f"label[for='{field}']")
            self.assertTrue(label and label[0].text, field)

    def test_narrow_screen_has_no_sideways_scrolling_and_no_errors_or_requests(self):
        # A phone's 360 px (headless Chromium's windows are at least 500 px wide).
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": 360, "height": 800, "deviceScaleFactor": 1, "mobile": True})
        try:
            self.open("?clock=32768&baud=9600&module=usart")
            width = self.browser.execute_script(
                "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
            self.assertLessEqual(width, 0)
            # The first result is on the first screen (it started at about 700 px).
            top = self.browser.execute_script(
                "return document.getElementById('status-line').getBoundingClientRect().top")
            self.assertLess(top, 640)
            # The bit table and the rate table reflow rather than scroll; ranges stay whole;
            # the clock's and the baud rate's fields stay level.
            self.open("?clock=1048576&baud=31250&module=usci&oversampling=1")
            WebDriverWait(self.browser, 10).until(lambda b: len(self.rate_rows()) > 0)
            # Each in view, as what is out of view is not laid out (content-visibility).
            for table in ("bits", "rates"):
                self.browser.execute_script(f"document.getElementById('{table}').scrollIntoView()")
                WebDriverWait(self.browser, 5).until(lambda b: b.execute_script(
                    f"return document.getElementById('{table}').getBoundingClientRect().height > 0"))
                wider = self.browser.execute_script(
                    f"const box = document.getElementById('{table}').parentElement;"
                    "return box.scrollWidth - box.clientWidth;")
                self.assertLessEqual(wider, 1, table)
            self.browser.execute_script("window.scrollTo(0, 0)")
            lines = self.browser.execute_script("""
                return [...document.querySelectorAll('#summary dd.range')].map((dd) => {
                  const range = document.createRange();
                  range.selectNodeContents(dd);
                  return new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size;
                });""")
            self.assertTrue(lines and all(n == 1 for n in lines), lines)
            tops = self.browser.execute_script(
                "return ['clock', 'baud'].map((id) => document.getElementById(id)"
                ".getBoundingClientRect().top)")
            self.assertEqual(tops[0], tops[1])
        finally:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
        self.open("?clock=32768&baud=9600&module=eusci")
        errors = [entry for entry in self.browser.get_log("browser") if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        # The page loads its own WebAssembly from a data: address inside it; nothing else.
        page = "file://" + os.path.abspath(PAGE)
        requested = set()
        for entry in self.browser.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                if not url.startswith("data:"):
                    requested.add(url.split("?")[0])
        self.assertEqual(requested, {page})

    def wait_for_clocks(self):
        """The clocks' view is drawn once the browser is idle."""
        WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
            "return performance.getEntriesByName('baud430-clocks').length > 0"))

    def cli_text(self, *args):
        return subprocess.run([NATIVE, *args], capture_output=True, text=True,
                              check=False).stdout.strip()

    def shown_bits(self):
        return [(c["name"], c["tx"], c["min"], c["max"]) for c in self.chart_columns()]

    @staticmethod
    def bits_of(setting):
        return [(b["name"], b["transmit_error"], b["receive_error_min"], b["receive_error_max"])
                for b in setting["bits"]]

    def test_each_usci_setting_can_be_shown_bit_by_bit_with_its_code(self):
        # The recipe and the search differ here: the chart showed only the search's, unnamed.
        self.open("?clock=1048576&baud=31250&module=usci&frame=8N1&oversampling=1")
        settings = {s["setting"]: s for s in
                    native("usci", "--json", "--oversampling", "1048576", "31250")}
        self.assertEqual(self.shown_bits(), self.bits_of(settings["search"]))
        self.assertIn(self.summary()["search"]["UCBRx"], self.find("shown-heading").text + " " +
                      self.find("status-line").text)
        self.browser.find_element(By.CSS_SELECTOR, "input[name=shown][value=recipe]").click()
        self.assertEqual(self.shown_bits(), self.bits_of(settings["recipe"]))
        self.assertIn("Recipe", self.find("shown-heading").text)
        self.assertEqual(self.find("code").text.strip(),
                         self.cli_text("usci", "--code", "--setting", "recipe", "--oversampling",
                                       "1048576", "31250"))
        WebDriverWait(self.browser, 5).until(lambda b: "setting=recipe" in b.current_url)
        # A given setting is judged beside them, and shown once typed.
        self.find("optional").find_element(By.TAG_NAME, "summary").click()
        self.type_into("ucbr", "4")
        self.type_into("ucbrf", "3")
        self.type_into("ucbrs", "5")
        self.browser.find_element(By.CSS_SELECTOR, "input[name=shown][value=given]").click()
        given = native("usci", "--json", "--oversampling", "--ucbr", "4", "--ucbrf", "3",
                       "--ucbrs", "5", "1048576", "31250")[-1]
        self.assertEqual(given["setting"], "given")
        self.assertEqual(self.shown_bits(), self.bits_of(given))
        self.assertEqual(self.find("code").text.strip(),
                         self.cli_text("usci", "--code", "--oversampling", "--ucbr", "4",
                                       "--ucbrf", "3", "--ucbrs", "5", "1048576", "31250"))
        # The same setting for DriverLib users.
        Select(self.find("code-form")).select_by_value("driverlib")
        self.assertEqual(self.find("code").text.strip(),
                         self.cli_text("usci", "--code", "driverlib", "--oversampling", "--ucbr",
                                       "4", "--ucbrf", "3", "--ucbrs", "5", "1048576", "31250"))
        self.assertIn("USCI_A_UART_initParam", self.find("code").text)
        WebDriverWait(self.browser, 5).until(lambda b: "code=driverlib" in b.current_url)
        self.type_into("ucbrs", "9")
        self.assertIn("--ucbrs", self.find("check-message").text)

    def test_usart_summary_leads_with_what_decides_and_checks_a_given_setting(self):
        self.open("?clock=32768&baud=9600&module=usart")
        bits = native("bits", "--json", "32768", "9600")
        shown = self.summary()["usart-setting"]
        self.assertEqual(shown["Receive %"], "-44.34 … +16.21")
        self.assertEqual(shown["Transmit %"], "-21.09 … +10.16")
        window = bits["clock_mismatch"]
        verdict = self.find("usart-setting").find_element(By.CLASS_NAME, "verdict").text
        self.assertIn("-4.78 … +0.70", verdict)
        self.assertEqual((window["low"], window["high"]), (-4.78, 0.7))
        line = self.find("status-line").text
        for part in ("USART", "32768 Hz", "9600 baud", "8N1", "-4.78"):
            self.assertIn(part, line)
        # The specified setting is named after this program's own window.
        heading = self.find("usart-setting").find_element(By.TAG_NAME, "h3").text
        self.assertEqual(heading.strip(), "Window's setting (USART)")
        self.assertIn("Window's setting (USART)", line)
        # The chip's own best beside the window's, shown on request with its C lines.
        search = bits["search"]
        self.assertEqual(self.summary()["search"]["UMCTL"], search["UMCTL"])
        self.browser.find_element(By.CSS_SELECTOR, "input[name=shown][value=search]").click()
        self.assertEqual(self.shown_bits(), self.bits_of(search))
        self.assertEqual(self.find("code").text.strip(),
                         self.cli_text("bits", "--code", "usart0", "--ubr", str(search["ubr"]),
                                       "--umctl", str(search["umctl"]), "32768", "9600"))
        self.find("optional").find_element(By.TAG_NAME, "summary").click()
        self.type_into("ubr", "3")
        self.type_into("umctl", "0x6B")
        given = native("bits", "--json", "--ubr", "3", "--umctl", "0x6B", "32768", "9600")
        self.assertEqual(self.shown_bits(), self.bits_of(given))
        self.assertEqual(self.summary()["given"]["UMCTL"], given["UMCTL"])
        self.assertEqual(self.find("code").text.strip(),
                         self.cli_text("bits", "--code", "usart0", "--ubr", "3", "--umctl",
                                       "0x6B", "32768", "9600"))
        WebDriverWait(self.browser, 5).until(lambda b: "umctl=0x6B" in b.current_url)

    def test_check_mode_takes_what_it_prints_and_waits_for_a_whole_setting(self):
        self.open("?clock=32768&baud=9600&module=usart")
        self.find("optional").find_element(By.TAG_NAME, "summary").click()
        # The first keystroke of UBR: no greyed results, a hint of what is missing.
        self.type_into("ubr", "3")
        self.assertNotIn("stale", self.find("results").get_attribute("class"))
        self.assertEqual(self.find("message").text, "")
        self.assertEqual(self.find("check-message").text, "Type UMCTL too to check this setting.")
        self.assertNotIn("given", self.summary())
        # UMCTL as the page prints it, or as TI's tables write it.
        printed = self.summary()["usart-setting"]["UMCTL"]
        self.assertEqual(printed, "0x4AH")
        for umctl in (printed, "4Ah"):
            self.type_into("umctl", umctl)
            self.assertEqual(self.find("check-message").text, "")
            self.assertEqual(self.summary()["given"]["UMCTL"], "0x4AH")
        # UMCTL alone says what it needs rather than being ignored without a word.
        self.type_into("ubr", "")
        self.assertEqual(self.find("check-message").text,
                         "Type UBR1:UBR0 too to check this setting.")
        self.assertNotIn("given", self.summary())
        self.type_into("umctl", "")
        Select(self.find("module")).select_by_value("usci")
        self.type_into("ucbrs", "0x49")
        self.assertEqual(self.find("check-message").text, "Type UCBRx too to check this setting.")
        self.assertNotIn("stale", self.find("results").get_attribute("class"))
        self.find("language").click()
        self.assertEqual(self.find("check-message").text, "还需输入 UCBRx 才能检查此设置。")

    def test_clocks_with_units_and_thousands_separators(self):
        for module in ("usart", "eusci"):
            self.open(f"?clock=8000000&baud=115200&module={module}")
            expected = (self.summary(), self.shown_bits())
            for clock in ("8 MHz", "8M", "8,000,000", "8000k"):
                self.type_into("clock", clock)
                self.assertEqual(self.find("clock-message").text, "")
                self.assertNotIn("stale", self.find("results").get_attribute("class"))
                self.assertEqual((self.summary(), self.shown_bits()), expected, clock)
            self.type_into("clock", "8,00")
            self.assertIn("not a valid number", self.find("clock-message").text)

    def test_a_failed_first_load_shows_only_the_message_and_the_inputs(self):
        self.open("?clock=abc&baud=9600&module=usci&device=MSP430F5529&view=init,clocks,explain")
        self.assertIn("not a valid number", self.find("clock-message").text)
        for element_id in ("chart-figure", "summary", "bits", "copy", "code", "code-form",
                           "instance", "view-explain", "download-init", "rates"):
            self.assertFalse(self.find(element_id).is_displayed(), element_id)
        # The clocks that make the rate need no clock.
        self.wait_for_clocks()
        self.assertGreater(len(self.find("clocks-table").find_elements(
            By.CSS_SELECTOR, "tbody tr")), 5)
        # A good clock brings everything back; a failure after it keeps the last result, greyed.
        self.type_into("clock", "8000000")
        for element_id in ("chart-figure", "summary", "copy", "instance"):
            self.assertTrue(self.find(element_id).is_displayed(), element_id)
        self.type_into("clock", "abc")
        self.assertTrue(self.find("chart-figure").is_displayed())
        self.assertIn("stale", self.find("results").get_attribute("class"))

    def test_chart_scale_fits_the_data_and_stays_readable_on_a_phone(self):
        for width in (1200, 360):
            self.browser.set_window_size(width, 900)
            try:
                self.open("?clock=8000000&baud=115200&module=eusci")
                chart = self.browser.execute_script("""
                    const svg = document.querySelector('#chart svg');
                    const bars = [...svg.querySelectorAll('rect.tx')].map((r) => r.getBBox().width);
                    const plot = svg.getBBox().width;
                    const ticks = [...svg.querySelectorAll('text.tick')].map((t) => t.textContent);
                    const size = parseFloat(getComputedStyle(svg.querySelector('text.tick')).fontSize);
                    const scale = svg.getBoundingClientRect().width / svg.viewBox.baseVal.width;
                    return {widest: Math.max(...bars) / plot, ticks, size: size * scale};""")
                self.assertGreater(chart["widest"], 0.05, width)  # the bars were 1 to 6 px
                self.assertGreaterEqual(len(chart["ticks"]), 5, width)
                self.assertIn("0", chart["ticks"])
                self.assertGreaterEqual(chart["size"], 11, width)
                self.assertIn("beyond this scale", self.find("legend-limit").text)
            finally:
                self.browser.set_window_size(1200, 1000)
        self.open("?clock=32768&baud=9600&module=usart")
        self.assertEqual(len(self.browser.find_elements(By.CSS_SELECTOR, "#chart line.limit")), 2)

    def test_one_rate_prints_on_one_sheet_and_open_views_after_it_whole(self):
        # Was two or three sheets, the part number missing, the clocks table cut at the right and
        # a view's heading left at the foot of a sheet.
        for query, sheet in (("?clock=8000000&baud=9600&device=msp430f149", "A4"),
                             ("?clock=8000000&baud=9600&device=msp430f149&frame=8E2", "Letter"),
                             ("?clock=8000000&baud=115200&module=eusci&device=msp430fr2433",
                              "Letter"),
                             ("?clock=1048576&baud=31250&module=usci&oversampling=1", "A4")):
            with self.subTest(query=query, sheet=sheet):
                self.open(query)
                sheets = printed(self.browser, sheet)
                self.assertEqual(len(sheets), 1)
                text = " ".join(sheets[0].split())
                for shown in ("Hz", "baud", "stop1", self.find("code").text.split("\n")[-1]):
                    self.assertIn(" ".join(shown.split()), text)
                if "device=" in query:
                    self.assertIn("Part: MSP430", text)
        self.open("?clock=8000000&baud=115200&module=eusci&device=msp430fr2433&view=clocks,init")
        WebDriverWait(self.browser, 20).until(lambda b: b.execute_script(
            "return document.querySelectorAll('#clocks-table tbody tr').length > 5"))
        headings = self.browser.execute_script("""
            return [...document.querySelectorAll('h2, h3, summary, #status-line')]
              .map((h) => h.innerText.trim()).filter((h) => h);""")
        columns = self.browser.execute_script(
            "return [...document.querySelectorAll('#clocks-table th[scope=col]')]"
            ".map((h) => h.innerText)")
        for sheet in SHEETS:
            with self.subTest(sheet=sheet, views="clocks, init"):
                sheets = printed(self.browser, sheet)
                self.assertLessEqual(len(sheets), 3)
                for page in sheets:
                    lines = [line.strip() for line in page.splitlines() if line.strip()]
                    self.assertNotIn(re.sub(r"^\W+", "", lines[-1]), headings, page)
                # Every column of the clocks table, its last one too.
                whole = " ".join(" ".join(sheets).split())
                for column in columns:
                    for word in column.split():
                        self.assertIn(word, whole)

    def test_a_printout_states_the_inputs_on_white_with_everything(self):
        self.open("?clock=32768&baud=9600&module=usart")
        self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "media": "print", "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        try:
            self.browser.execute_script("window.dispatchEvent(new Event('beforeprint'))")
            looks = self.browser.execute_script("""
                const style = (selector) => getComputedStyle(document.querySelector(selector));
                const fills = [...document.querySelectorAll('#chart text')].map(
                  (t) => getComputedStyle(t).fill.match(/\d+/g).map(Number));
                return {label: Math.max(...fills.flat()), paper: style('body').backgroundColor,
                        line: document.querySelector('#status-line').innerText,
                        lineShown: style('#status-line').display,
                        wrap: style('#code').whiteSpace,
                        details: document.querySelector('#which-error').open};""")
        finally:
            self.browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
        self.assertLessEqual(looks["label"], 0x33)  # dark on white: was light grey
        self.assertEqual(looks["paper"], "rgb(255, 255, 255)")
        self.assertNotEqual(looks["lineShown"], "none")
        for part in ("USART", "32768", "9600", "8N1"):
            self.assertIn(part, looks["line"])
        self.assertEqual(looks["wrap"], "pre-wrap")
        self.assertTrue(looks["details"])

    def test_part_without_a_uart_and_copying_stale_results(self):
        self.open("?clock=32768&baud=9600&module=usart")
        # Neither a UART module nor a Timer_A: nothing to show.
        self.type_into("device", "MSP430C312")
        self.assertEqual(self.find("device-message").text,
                         "MSP430C312 has no UART module and no Timer_A.")
        self.assertIn("stale", self.find("results").get_attribute("class"))
        self.assertFalse(self.find("copy").is_enabled())
        self.type_into("device", "")
        self.assertTrue(self.find("copy").is_enabled())
        self.type_into("clock", "8x")
        self.browser.execute_script("document.getElementById('copy').disabled = false;"
                                    "document.getElementById('copy').click()")
        self.assertNotEqual(self.find("copy-status").text, "Copied.")
        self.assertIn("last good input", self.find("copy-status").text)

    def test_a_part_without_a_uart_gets_its_timer_a_software_uart(self):
        self.open("?clock=1000000&baud=9600&module=usart&device=MSP430G2231&view=init,clocks")
        self.assertEqual(self.find("module").get_attribute("value"), "timer-a")
        self.assertIn("MSP430G2231 has no UART module: the software UART on its Timer_A2 is shown.",
                      self.find("device-message").text)
        self.assertIn("TA0CCR0 to TA0CCR1", self.find("device-message").text)
        settings = {s["setting"]: s for s in native("timer-a", "--json", "1000000", "9600")}
        summary = self.summary()
        self.assertEqual(summary["search"]["Bit counts"],
                         " ".join(map(str, settings["search"]["counts"])))
        self.assertEqual(summary["constant"]["Bit counts"], "104")
        self.assertEqual(summary["constant"]["Half bit"], str(settings["constant"]["half"]))
        self.assertEqual(self.shown_bits(), self.bits_of(settings["search"]))
        self.assertIn("Counts", self.find("bits").text)
        # The CPU's share is one of the search's notes, as the command line gives it.
        cpu = next(n for n in settings["search"]["notes"] if n["name"] == "cpu_too_slow")
        self.assertIn(cpu["text"], self.find("summary").text)
        self.assertEqual(self.find("code").text.strip(), self.cli_text(
            "timer-a", "--code", "--setting", "search", "1000000", "9600"))
        init = self.cli_text("init", "--device", "MSP430G2231", "--module", "timer-a",
                             "--setting", "search", "1000000", "9600")
        self.assertIn("void ta0_uart_init(void)", init)
        self.assertEqual(self.find("init-code").text.strip(), init)
        self.assertTrue(self.find("instance").find_element(By.XPATH, "..").get_attribute("hidden"))
        # The constant shown bit by bit, with its own code.
        self.browser.find_element(By.CSS_SELECTOR, "input[name=shown][value=constant]").click()
        self.assertEqual(self.shown_bits(), self.bits_of(settings["constant"]))
        self.assertEqual(self.find("code").text.strip(), self.cli_text(
            "timer-a", "--code", "--setting", "constant", "1000000", "9600"))
        WebDriverWait(self.browser, 5).until(lambda b: "module=timer-a" in b.current_url)
        self.wait_for_clocks()
        clocks = native("clocks", "--json", "--module", "timer-a", "9600")["clocks"]
        # Read at once: the view is drawn again once the browser is idle.
        rows = WebDriverWait(self.browser, 10).until(lambda b: b.execute_script(
            "const rows = [...document.querySelectorAll('#clocks-table tbody tr')];"
            "return rows.length ? rows.map((tr) => tr.textContent) : null;"))
        self.assertEqual(len(rows), len(clocks))
        self.assertIn("Timer_A", rows[0])
        # The rate table gives each rate's counts in short.
        WebDriverWait(self.browser, 10).until(lambda b: len(self.rate_rows()) > 0)
        row9600 = next(r for r in self.rate_rows() if r["cells"][0].startswith("9600"))
        self.assertEqual(row9600["cells"][1:3], ["104/105", "52"])
        # Chosen on any clock, in both languages.
        self.find("language").click()
        self.assertEqual(Select(self.find("module")).first_selected_option.text,
                         "Timer_A（软件 UART）")
        self.assertIn("软件 UART", self.find("device-message").text)

    def rate_rows(self):
        return self.browser.execute_script("""
            return [...document.querySelectorAll('#rates tbody tr')].map((tr) => ({
              cells: [...tr.children].map((c) => c.textContent),
              current: tr.classList.contains('current')}));""")

    def test_rate_table_shows_the_margin_the_reason_and_the_current_rate(self):
        self.open("?clock=32768&baud=9600&module=usart")
        rates = native("table", "--json", "32768")["rates"]
        WebDriverWait(self.browser, 5).until(lambda b: len(self.rate_rows()) == len(rates))
        rows = {row["cells"][0].split(" ")[0]: row for row in self.rate_rows()}
        self.assertEqual(rows["9600"]["cells"][-1], "-4.78 … +0.70")  # was "ok" at -44 %
        self.assertTrue(rows["9600"]["current"])
        # The chip's own best beside the window's registers.
        search = next(r for r in rates if r["baud"] == 9600)["search"]
        self.assertEqual(rows["9600"]["cells"][6],
                         f"{search['UBR1']} {search['UBR0']} {search['UMCTL']}")
        self.assertEqual([r for r in rows.values() if r["current"]], [rows["9600"]])
        # Why a rate has none, in the command line's words.
        fast = next(r for r in rates if r["baud"] == 115200)
        self.assertEqual(rows["115200"]["cells"][-1], fast["notes"][0]["text"])
        self.open("?clock=1000000&baud=9600&module=usci&oversampling=1&lang=zh")
        WebDriverWait(self.browser, 5).until(lambda b: len(self.rate_rows()) > 0)
        for row in self.rate_rows():
            self.assertNotRegex(row["cells"][-1], r"^[a-z_]+$")  # no untranslated key
        self.open("?clock=1000000&baud=9600&module=usci&oversampling=1")
        WebDriverWait(self.browser, 5).until(lambda b: len(self.rate_rows()) > 0)
        reasons = [row["cells"][-1] for row in self.rate_rows()]
        self.assertTrue(any("leave oversampling off" in r for r in reasons), reasons)
        # A click on a rate's row takes that rate.
        # Clicked where the row is, as the table may still move while it comes into view.
        self.browser.execute_script(
            "document.querySelector(\"#rates tr[data-baud='19200'] td\").click()")
        self.assertEqual(self.find("baud").get_attribute("value"), "19200")
        self.assertIn("19200 baud", self.find("status-line").text)
        WebDriverWait(self.browser, 5).until(
            lambda b: next(r for r in self.rate_rows() if r["cells"][0].startswith("19200"))["current"])
        self.browser.find_element(By.CSS_SELECTOR, "#rates tr[data-baud='4800'] button").send_keys(Keys.ENTER)
        self.assertEqual(self.find("baud").get_attribute("value"), "4800")

    def test_the_chinese_page_says_messages_and_reasons_in_chinese(self):
        # The command line's JSON speaks English in every locale unless asked otherwise; the
        # Chinese page says what its terminal says in Chinese.
        said = said_in_chinese
        self.open("?clock=abc&baud=9600&lang=zh")
        self.assertEqual(self.find("clock-message").text, said("abc", "9600"))
        self.assertIn("！", self.find("clock-message").text)
        self.open("?clock=32768&baud=38400&module=usci&lang=zh")
        self.assertEqual(self.find("message").text, said("usci", "32768", "38400"))
        self.assertIn("波特率高于输入频率", self.find("message").text)
        self.open("?clock=0&baud=9600&module=eusci&lang=zh")
        self.assertEqual(self.find("message").text, said("eusci", "0", "9600"))
        # The USART's specified setting is the window's, in Chinese too.
        self.open("?clock=32768&baud=9600&module=usart&lang=zh")
        heading = self.find("usart-setting").find_element(By.TAG_NAME, "h3").text
        self.assertEqual(heading.strip(), "窗口的设置 (USART)")
        # Full-width punctuation after Chinese text, and instances as TI names them.
        self.assertEqual(self.find("shown-heading").text, "逐位显示：窗口的设置 (USART)")
        self.open("?clock=8000000&baud=9600&module=eusci&device=MSP430FR5994&lang=zh")
        note = self.find("device-message").text
        self.assertIn("该器件的模块：eUSCI_A0，eUSCI_A1，eUSCI_A2，eUSCI_A3", note)
        self.assertNotIn("EUSCI", note)
        self.assertIn("搜索 (最坏误差最小)，UCBRx", self.find("status-line").text)

        self.open("?clock=1000000&baud=9600&module=usci&oversampling=1&lang=zh")
        rates = native("table", "--module", "usci", "--oversampling", "--json", "1000000")["rates"]
        refused = [str(r["baud"]) for r in rates if r["status"] == "refused"]
        self.assertTrue(refused)
        WebDriverWait(self.browser, 5).until(lambda b: len(self.rate_rows()) == len(rates))
        shown = {row["cells"][0].split(" ")[0]: row["cells"][-1] for row in self.rate_rows()}
        text = terminal("table", "--module", "usci", "--oversampling", "1000000",
                        locale="zh_CN.UTF-8").stdout
        for line in text.splitlines():
            baud = line.split(" ", 1)[0]
            if baud in refused:
                self.assertEqual(shown[baud], line[len(baud):].strip())
                self.assertNotRegex(shown[baud], "[a-z]{4}")  # no English words
        self.assertTrue(any("请关闭过采样" in shown[b] for b in refused), shown)

        # A clock that cannot make the rate gives its reason in the clocks' view (the page
        # stopped at such a row before).
        self.open("?clock=1048576&baud=31250&module=usci&view=clocks&lang=zh")
        self.wait_for_clocks()
        reasons = self.browser.execute_script("""
            return [...document.querySelectorAll('#clocks-table tr[data-status=refused]')]
              .map((tr) => [tr.children[0].textContent, tr.lastChild.textContent]);""")
        lines = terminal("clocks", "--module", "usci", "31250",
                         locale="zh_CN.UTF-8").stdout.splitlines()
        self.assertTrue(reasons)
        for clock, reason in reasons:
            self.assertTrue(any(line.startswith(clock) and line.endswith(reason)
                                for line in lines), (clock, reason))
            self.assertNotRegex(reason, "[a-z]{4}")

    def test_check_tolerance_refusals_and_explain_are_chinese_in_the_chinese_page(self):
        # Were the command line's English: "baud430-cli: --ucbr: --ucbr takes a whole number…",
        # and the whole explain text.
        self.open("?clock=1000000&baud=9600&module=usci&ucbr=x&ucbrf=0&ucbrs=0&lang=zh")
        said = self.find("check-message").text
        self.assertIn("整数", said)
        self.assertNotRegex(said, "baud430-cli|takes|[a-z]{5}")
        self.assertEqual(said, said_in_chinese("usci", "--ucbr", "x", "1000000", "9600")
                         .split("\n")[0])
        self.open("?clock=12000000&baud=1200&module=usci&tolerance=2x&partner=2&lang=zh")
        said = self.find("tolerances-message").text
        self.assertIn("百分数", said)
        self.assertNotRegex(said, "baud430-cli|percentage")
        self.open("?clock=32768&baud=9600&module=usart&view=explain&lang=zh")
        explained = self.find("explain-text").text
        self.assertEqual(explained, terminal("explain", "32768", "9600",
                                             locale="zh_CN.UTF-8").stdout.rstrip("\n"))
        for chinese in ("除数", "周期", "短", "时钟偏差"):
            self.assertIn(chinese, explained)
        # Only register names, numbers and options are Latin: no English word is left.
        words = set(re.findall(r"[A-Za-z]{3,}", explained))
        self.assertLessEqual(words, {"UMCTL", "P_Error", "N_Error", "BRCLK", "DCO", "tolerance",
                                     "partner", "Error"}, words)

    def test_links_that_do_not_parse_say_so_and_inputs_are_bounded(self):
        self.open("?clock=8000000&baud=9600&module=USCI&frame=8n1")
        said = self.find("link-message").text
        self.assertIn("module=USCI", said)
        self.assertIn("frame=8n1", said)
        # Every parameter not understood is named, whatever it is.
        self.open("?clock=32768&baud=9600&oversampling=yes&address=yes&view=bogus&source=pll"
                  "&code=hal&setting=best&lang=fr&foo=1")
        said = self.find("link-message").text
        for asked in ("oversampling=yes", "address=yes", "view=bogus", "source=pll", "code=hal",
                      "setting=best", "lang=fr", "foo=1"):
            self.assertIn(asked, said)
        self.assertNotIn("stale", self.find("results").get_attribute("class"))
        self.open("?clock=32768&baud=9600&view=init,clocks&address=0&lang=zh")
        self.assertEqual(self.find("link-message").text, "")
        self.open("?clock=8000000%00xyz&baud=9600")
        self.assertIn("clock=", self.find("link-message").text)
        self.assertNotEqual(self.find("clock").get_attribute("value"), "8000000")
        self.open("?clock=32768&baud=9600&module=eusci&device=MSP430FG4618")
        self.assertIn("has no eUSCI_A", self.find("device-message").text)
        self.open("?clock=1000000&baud=9600&module=usci&device=MSP430G2553&instance=A3")
        self.assertIn("instance=A3", self.find("link-message").text)
        # Half of a surrogate pair, pasted: a device that is not known, not a stopped script.
        self.open("?clock=32768&baud=9600")
        self.browser.execute_script("""
            const device = document.getElementById('device');
            device.value = 'MSP430\\uD800';
            device.dispatchEvent(new Event('input', {bubbles: true}));""")
        self.assertIn("no known MSP430 device", self.find("device-message").text)
        self.open("?device=" + "F" * 100000)
        self.assertLessEqual(len(self.find("device").get_attribute("value")), 40)
        self.assertIn("device=", self.find("link-message").text)
        self.assertIsNone(self.find("results").get_attribute("aria-live"))
        self.assertEqual(self.find("status-line").get_attribute("aria-live"), "polite")

    def test_init_clocks_and_explain_views_follow_the_inputs_and_the_link(self):
        self.open("?clock=1000000&baud=9600&module=usci&device=MSP430G2553&frame=8E1"
                  "&view=init,clocks&source=aclk")
        self.assertTrue(self.find("view-init").get_attribute("open"))
        init = self.cli_text("init", "--device", "MSP430G2553", "--instance", "A0",
                             "--clock-source", "aclk", "--frame", "8E1", "1000000", "9600")
        self.assertEqual(self.find("init-code").text.strip(), init)
        self.assertIn("UCA0CTL0 = UCPEN | UCPAR;", self.find("init-code").text)
        href = self.find("download-init").get_attribute("href")
        self.assertEqual(urllib.parse.unquote(href.split(",", 1)[1]).strip(), init)
        clocks = native("clocks", "--json", "--module", "usci", "--frame", "8E1", "9600")["clocks"]
        self.wait_for_clocks()
        rows = self.find("clocks-table").find_elements(By.CSS_SELECTOR, "tbody tr")
        self.assertEqual(len(rows), len(clocks))
        self.assertEqual(float(rows[0].find_element(By.TAG_NAME, "th").text), clocks[0]["clock"])
        # Without a part, the init view says what it needs.
        self.type_into("device", "")
        self.assertEqual(self.find("init-message").text, "Enter a part number above.")
        # The window's search is explained for the USART only, and its link opens it.
        self.open("?clock=32768&baud=9600&module=usart&view=explain")
        self.assertEqual(self.find("explain-text").text.strip(),
                         self.cli_text("explain", "32768", "9600"))
        WebDriverWait(self.browser, 5).until(lambda b: "view=explain" in b.current_url)

    def test_clock_tolerances_give_the_command_lines_verdict(self):
        self.open("?clock=32768&baud=9600&module=eusci&tolerance=2&partner=4")
        native_search = native("eusci", "--json", "--tolerance", "2", "--partner-tolerance", "4",
                               "32768", "9600")[1]
        note = [n["text"] for n in native_search["notes"] if n["name"] == "tolerance_exceeded"][0]
        search = self.browser.find_element(By.CSS_SELECTOR, "[data-setting=search] .tolerance")
        # The setting's own note in its JSON, which need not name the setting.
        self.assertFalse(note.startswith("search: "), note)
        self.assertIn(note, search.text)
        self.assertIn("fails", search.get_attribute("class"))
        self.assertIn("Does not work within the tolerances", self.find("status-line").text)
        # The recipe's verdict too, as the command line judges it given; shown, in the summary.
        given = native("eusci", "--json", "--tolerance", "2", "--partner-tolerance", "4",
                       "--ucbr", "3", "--ucbrs", "0x92", "32768", "9600")[2]
        recipe_note = [n["text"] for n in given["notes"] if n["name"] == "tolerance_exceeded"][0]
        recipe = self.browser.find_element(By.CSS_SELECTOR, "[data-setting=recipe] .tolerance")
        self.assertIn(recipe_note, recipe.text)
        self.browser.find_element(By.CSS_SELECTOR, "input[name=shown][value=recipe]").click()
        self.assertIn(recipe_note, self.find("status-line").text)
        self.type_into("partner-tolerance", "0.5")
        search = self.browser.find_element(By.CSS_SELECTOR, "[data-setting=search] .tolerance")
        self.assertIn("Works within both tolerances", search.text)
        self.type_into("tolerance", "x")
        self.assertIn("--tolerance", self.find("tolerances-message").text)

    def test_init_writes_the_setting_shown_and_is_not_copied_when_stale(self):
        self.open("?clock=1000000&baud=9600&module=usci&device=msp430g2553&ucbr=104&ucbrf=3"
                  "&view=init")
        init = self.cli_text("init", "--device", "msp430g2553", "--instance", "A0", "--frame",
                             "8N1", "--clock-source", "smclk", "--ucbr", "104", "--ucbrf", "3",
                             "1000000", "9600")
        self.assertIn("UCA0MCTL = UCBRS_0 | UCBRF_3;", init)
        self.assertEqual(self.find("init-code").text.strip(), init)
        # The recipe shown bit by bit: its init function.
        self.browser.find_element(By.CSS_SELECTOR, "input[name=shown][value=recipe]").click()
        WebDriverWait(self.browser, 5).until(
            lambda b: "the recipe's setting" in self.find("init-code").text)
        self.assertEqual(self.find("init-code").text.strip(),
                         self.cli_text("init", "--device", "msp430g2553", "--instance", "A0",
                                       "--frame", "8N1", "--setting", "recipe", "1000000",
                                       "9600"))
        self.assertTrue(self.find("copy-init").is_enabled())
        # A bad input: the function is the last good input's, and neither copied nor downloaded.
        self.type_into("clock", "8x")
        self.assertFalse(self.find("copy-init").is_enabled())
        self.assertFalse(self.find("download-init").is_displayed())
        self.type_into("clock", "1000000")
        self.assertTrue(self.find("copy-init").is_enabled())

    def test_copied_is_not_left_beside_greyed_code(self):
        self.open("?clock=1000000&baud=9600&module=usci&device=msp430g2553&view=init")
        said = ("Copied.", "Select the code and copy it.")
        self.find("copy").click()
        WebDriverWait(self.browser, 5).until(lambda b: self.find("copy-status").text in said)
        self.find("copy-init").click()
        WebDriverWait(self.browser, 5).until(lambda b: self.find("init-message").text in said)
        self.type_into("clock", "8x")
        self.assertEqual(self.find("copy-status").text, "")
        self.assertNotIn(self.find("init-message").text, said)

    def test_the_verdict_marks_and_words_come_from_the_command_line(self):
        # stop1 ends 51.94 % of a bit early: the partner samples it outside, though every receive
        # figure is well inside.
        self.open("?clock=412849&baud=10636&module=usart&ubr=36&umctl=0x9F")
        given = native("bits", "--json", "--ubr", "36", "--umctl", "0x9F", "412849", "10636")
        self.assertFalse(given["usable"])
        troubled = [c["name"] for c in self.chart_columns() if c["trouble"]]
        self.assertEqual(troubled, [b["name"] for b in given["bits"] if not b["inside"]])
        self.assertEqual(troubled, ["stop1"])
        self.assertIn("Does not work", self.find("status-line").text)
        # A USART clock that is not positive is said to be so, as bits says it.
        self.open("?clock=0&baud=9600&module=usart")
        self.assertIn("the clock must be a positive number", self.find("message").text)

    def test_rank_by_mismatch_shows_the_least_error_beside(self):
        self.open("?clock=1000000&baud=9600&module=usci&rank=mismatch")
        rows = {r["setting"]: r for r in
                native("usci", "--json", "--rank", "mismatch", "1000000", "9600")}
        summary = self.summary()
        self.assertIn("error_search", summary)
        self.assertEqual(summary["search"]["UCBRSx"], "0x%02X" % rows["search"]["UCBRSx"])
        self.assertEqual(summary["error_search"]["UCBRSx"],
                         "0x%02X" % rows["error_search"]["UCBRSx"])
        self.assertEqual(Select(self.find("rank")).first_selected_option.get_attribute("value"),
                         "mismatch")
        self.open("?clock=1000000&baud=9600&module=usci&rank=widest")
        self.assertIn("rank", self.find("link-message").text)


def take_screenshot(path, width=1000, query="?clock=32768&baud=9600&module=usart&frame=8N1",
                    dark=False, print_media=False):
    browser = start_browser(width=max(width, 500), height=1400)
    try:
        browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": 1400, "deviceScaleFactor": 1, "mobile": width < 500})
        features = [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]
        browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "media": "print" if print_media else "", "features": features})
        browser.get("file://" + os.path.abspath(PAGE) + query)
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.body.dataset.ready === 'true'"))
        WebDriverWait(browser, 20).until(lambda b: b.execute_script(
            "return performance.getEntriesByName('baud430-rates').length > 0"))
        if print_media:
            browser.execute_script("window.dispatchEvent(new Event('beforeprint'))")
        # What comes into view is laid out then (content-visibility) and may be taller than the
        # size held for it: the window grows until the page stops growing.
        height = 0
        for _ in range(5):
            wanted = min(browser.execute_script("return document.body.scrollHeight") + 40, 4000)
            if wanted == height:
                break
            height = wanted
            browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 1, "mobile": width < 500})
            browser.set_window_size(max(width, 500), height)
            browser.execute_async_script(
                "requestAnimationFrame(() => requestAnimationFrame(arguments[0]))")
        browser.save_screenshot(path)
    finally:
        browser.quit()


def take_printed_sheets(folder):
    """One rate as printed on A4 and on Letter, dark screen or not, each sheet as a PNG."""
    browser = start_browser()
    try:
        browser.execute_cdp_cmd("Emulation.setEmulatedMedia", {
            "media": "", "features": [{"name": "prefers-color-scheme", "value": "dark"}]})
        for sheet, query in (("A4", "?clock=8000000&baud=9600&device=msp430f149&lang=en"),
                             ("Letter", "?clock=8000000&baud=115200&module=eusci"
                                        "&device=msp430fr2433&lang=zh&view=clocks")):
            browser.get("file://" + os.path.abspath(PAGE) + query)
            WebDriverWait(browser, 20).until(
                lambda b: b.execute_script("return document.body.dataset.ready === 'true'"))
            WebDriverWait(browser, 20).until(lambda b: b.execute_script(
                "return !document.querySelector('#view-clocks').open ||"
                " document.querySelectorAll('#clocks-table tbody tr').length > 5"))
            with tempfile.TemporaryDirectory() as scratch:
                pdf = os.path.join(scratch, "page.pdf")
                printed(browser, sheet, pdf)
                prefix = os.path.join(folder, f"web-print-{sheet.lower()}")
                subprocess.run(["pdftoppm", "-r", "60", "-png", pdf, prefix], check=True)
            print("wrote", prefix + "-*.png")
    finally:
        browser.quit()


def take_screenshots(folder):
    """The page as docs/ shows it: 360 and 1280 px wide, light and dark, English and Chinese,
    and printed."""
    usci = "?clock=1048576&baud=31250&module=usci&frame=8N1&oversampling=1"
    usart = "?clock=32768&baud=9600"
    for width, query in ((1280, usci), (360, usart)):
        for dark in (False, True):
            for language in ("en", "zh"):
                name = f"web-{width}-{'dark' if dark else 'light'}-{language}.png"
                take_screenshot(os.path.join(folder, name), width=width, dark=dark,
                                query=f"{query}&lang={language}")
                print("wrote", os.path.join(folder, name))
    take_printed_sheets(folder)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    SHOTS = None
    if "--screenshot" in arguments:
        at = arguments.index("--screenshot")
        SCREENSHOT = arguments[at + 1]
        del arguments[at:at + 2]
    if "--screenshots" in arguments:
        at = arguments.index("--screenshots")
        SHOTS = arguments[at + 1]
        del arguments[at:at + 2]
    if len(arguments) < 2:
        sys.exit(__doc__)
    PAGE, NATIVE = arguments[:2]
    if SCREENSHOT:
        take_screenshot(SCREENSHOT)
        print("wrote", SCREENSHOT)
        sys.exit(0)
    if SHOTS:
        take_screenshots(SHOTS)
        sys.exit(0)
    unittest.main(argv=[sys.argv[0], "-v", *arguments[2:]])
