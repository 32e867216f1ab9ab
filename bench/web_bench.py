#!/usr/bin/python3
"""The web page in headless Chromium: its size, the time to its first result on screen against a
static page of the same size (both in one run, alternating), and one recalculation as the user
types. Prints medians and the ratio.

Usage: /usr/bin/python3 bench/web_bench.py PAGE.html [RUNS]
"""
import gzip
import os
import statistics
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


def browser():
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage",
                     "--window-size=1200,1000", "--disable-cache"):
        options.add_argument(argument)
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def static_page(size, folder):
    """An HTML page of `size` bytes of plain text that marks when it is on screen."""
    head = "<!doctype html><html><head><meta charset='utf-8'><title>static</title></head><body><p>"
    tail = ("</p><script>requestAnimationFrame(() => performance.mark('shown'));</script>"
            "</body></html>")
    filler = ("baud430 " * (size // 8 + 1))[: size - len(head) - len(tail)]
    path = os.path.join(folder, "static.html")
    with open(path, "w", encoding="ascii") as out:
        out.write(head + filler + tail)
    return path


def shown_after(driver, path, mark, query=""):
    """Milliseconds from the start of navigation to `mark`, on a fresh load of `path`."""
    driver.get("about:blank")
    driver.get("file://" + path + query)
    return WebDriverWait(driver, 30).until(lambda d: d.execute_script(
        f"const m = performance.getEntriesByName('{mark}'); return m.length ? m[0].startTime : null"))


def recalculation_ms(driver, path, field, values, views=""):
    """The median and 90th percentile of one recalculation with the layout it causes, as `field`
    takes each of `values` in turn; `views`: the views open ("init,clocks,explain")."""
    # With the views open, a part too: the init function needs one.
    driver.get("file://" + path + "?clock=8000000&baud=115200&module=eusci"
               + (f"&device=msp430fr2433&view={views}" if views else ""))
    WebDriverWait(driver, 30).until(
        lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
    return driver.execute_script("""
        const [field, values] = arguments;
        const input = document.getElementById(field);
        const times = [];
        for (let i = 0; i < 200; ++i) {
          input.value = values[i % values.length];
          const start = performance.now();
          input.dispatchEvent(new Event('input', {bubbles: true}));
          document.body.offsetHeight;  // the layout the new content needs, done now
          times.push(performance.now() - start);
        }
        times.sort((a, b) => a - b);
        return [times[100], times[180]];""", field, values)


def rates_update_ms(driver):
    """The median time the page took to bring the table of every rate up to date, afterwards."""
    WebDriverWait(driver, 10).until(lambda d: d.execute_script(
        "return performance.getEntriesByName('baud430-rates').length > 0"))
    return driver.execute_script("""
        const times = performance.getEntriesByName('baud430-rates').map((m) => m.duration);
        times.sort((a, b) => a - b);
        return times[Math.floor(times.length / 2)];""")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    page = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    size = os.path.getsize(page)
    with open(page, "rb") as f:
        gzipped = len(gzip.compress(f.read(), 9))
    print(f"  page size      {size} bytes ({size / 1024:.0f} KiB), gzip -9 {gzipped / 1024:.0f} KiB")
    with tempfile.TemporaryDirectory() as folder:
        static = static_page(size, folder)
        driver = browser()
        try:
            page_times, static_times = [], []
            for _ in range(runs):
                page_times.append(shown_after(driver, page, "baud430-first-result",
                                              "?clock=32768&baud=9600&module=usart"))
                static_times.append(shown_after(driver, static, "shown"))
            # Typing the baud rate recalculates the settings; typing the clock the table of
            # every rate too.
            baud = recalculation_ms(driver, page, "baud", ["9600", "19200", "57600", "115200"])
            clock = recalculation_ms(driver, page, "clock",
                                     [str(8000000 + i * 1000) for i in range(50)])
            # Every view open: the part's init function, the clocks, the window's search.
            views = recalculation_ms(driver, page, "baud", ["9600", "19200", "57600", "115200"],
                                     "init,clocks,explain")
            driver.execute_script("performance.clearMeasures('baud430-rates')")
            for i in range(20):
                driver.execute_script(
                    "const c = document.getElementById('clock'); c.value = arguments[0];"
                    "c.dispatchEvent(new Event('input', {bubbles: true}));", str(8001000 + i))
                WebDriverWait(driver, 10).until(lambda d, n=i + 1: d.execute_script(
                    "return performance.getEntriesByName('baud430-rates').length") >= n)
            rates = rates_update_ms(driver)
        finally:
            driver.quit()
    page_ms, static_ms = statistics.median(page_times), statistics.median(static_times)
    print(f"  first result   {page_ms:.1f} ms; static page of the same size {static_ms:.1f} ms; "
          f"ratio {page_ms / static_ms:.2f} (medians of {runs})")
    print(f"  recalculation  {baud[0]:.2f} ms typing the baud rate, {clock[0]:.2f} ms typing the "
          f"clock (medians of 200, eUSCI, with layout); 90th percentiles {baud[1]:.2f} and "
          f"{clock[1]:.2f} ms (Chromium times in steps of 0.1 ms)")
    print(f"  every view open {views[0]:.2f} ms typing the baud rate (median), {views[1]:.2f} ms "
          f"at the 90th percentile (goal at most 8)")
    print(f"  rate table     {rates:.2f} ms to bring it up to date once typing pauses (median of 20)")
    print("  goals: at most 400 KiB (150 KiB gzipped), first result within 1.1 times the static "
          "page, a recalculation with layout within 8 ms at the 90th percentile")


if __name__ == "__main__":
    main()
