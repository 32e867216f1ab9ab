#!/usr/bin/python3
"""The page in a real browser (Debian's chromium, headless, through chromedriver), opened from
disk: what a user types and clicks, and what the page shows, against the native command line.

Usage: /usr/bin/python3 web/tests/browser_test.py PAGE.html NATIVE_CLI [TEST...]
       /usr/bin/python3 web/tests/browser_test.py PAGE.html NATIVE_CLI --screenshot PNG
"""
import json
import os
import subprocess
import sys
import unittest
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

PAGE = NATIVE = SCREENSHOT = None


def native(*args, locale="C.UTF-8"):
    """The native command line's JSON for ARGS."""
    env = dict(os.environ, LC_ALL=locale, LANG=locale)
    run = subprocess.run([NATIVE, *args], capture_output=True, text=True, env=env, check=False)
    return json.loads(run.stdout)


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
        field.send_keys(text)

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
            self.assertEqual(row[0], str(rate["baud"]))
            self.assertEqual(row[3], rate.get("UMCTL", ""))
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
        self.assertIn("EUSCI", self.find("device-message").text)
        self.type_into("device", "MSP430XYZ")
        self.assertIn("no known MSP430 device", self.find("device-message").text)

    def test_language_switch_and_following_the_browser(self):
        self.open("?clock=1000&baud=9600&module=usart")
        english = self.find("message").text
        self.assertIn("input frequency is too low", english)
        self.find("language").click()
        self.assertEqual(self.browser.execute_script("return document.documentElement.lang"), "zh-CN")
        self.assertEqual(self.find("results-heading").text, "结果")
        chinese = native("--json", "1000", "9600", locale="zh_CN.UTF-8")["text"]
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
        self.browser.set_window_size(360, 800)
        try:
            self.open("?clock=32768&baud=9600&module=usart")
            width = self.browser.execute_script(
                "return document.documentElement.scrollWidth - document.documentElement.clientWidth")
            self.assertLessEqual(width, 0)
        finally:
            self.browser.set_window_size(1200, 1000)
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


def take_screenshot(path):
    browser = start_browser(width=1000, height=1400)
    try:
        browser.get("file://" + os.path.abspath(PAGE) +
                    "?clock=32768&baud=9600&module=usart&frame=8N1")
        WebDriverWait(browser, 20).until(
            lambda b: b.execute_script("return document.body.dataset.ready === 'true'"))
        WebDriverWait(browser, 20).until(lambda b: b.execute_script(
            "return performance.getEntriesByName('baud430-rates').length > 0"))
        height = browser.execute_script("return document.body.scrollHeight")
        browser.set_window_size(1000, min(height + 40, 2400))
        browser.save_screenshot(path)
    finally:
        browser.quit()


if __name__ == "__main__":
    arguments = sys.argv[1:]
    if "--screenshot" in arguments:
        at = arguments.index("--screenshot")
        SCREENSHOT = arguments[at + 1]
        del arguments[at:at + 2]
    if len(arguments) < 2:
        sys.exit(__doc__)
    PAGE, NATIVE = arguments[:2]
    if SCREENSHOT:
        take_screenshot(SCREENSHOT)
        print("wrote", SCREENSHOT)
        sys.exit(0)
    unittest.main(argv=[sys.argv[0], "-v", *arguments[2:]])
