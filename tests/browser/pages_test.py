#!/usr/bin/python3
"""The browser's pages in real browsers: Debian's chromium, headless, driven by Selenium through
chromium-driver, and Debian's Firefox ESR, headless, driven through its own Marionette protocol
(marionette.py), each against the real program's server in a scratch folder, as a teacher uses them:
make a format from nothing, watch its count change, save it (and find it in `sumcraft1 list`),
preview it, download its PDF (the same numbers as `sumcraft1 print NAME --mark` for its marks),
rebuild a page from its mark, delete the format; at a phone's width and by the keyboard too.

    pages_test.py --program PATH/TO/sumcraft1 [PagesInChromium | PagesInFirefox]

The test starts the server and the browser and ends both; it writes only in its scratch folder.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

import marionette

PROGRAM = None
WAIT = 15


def chromium_options(profile, downloads):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--user-data-dir=" + profile, "--window-size=1200,1000"):
        options.add_argument(flag)
    # Chromium's sandbox cannot start as root (CI runs as root); anyone else keeps it.
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.add_experimental_option("prefs", {
        "download.default_directory": downloads,
        "download.prompt_for_download": False,
    })
    return options


def numbers_of(text):
    """The numbers of a page's text, its foot ("page 2 of 3", the mark) left out: a page rebuilt
    from its mark alone does not know how many pages its run had."""
    kept = [line for line in text.splitlines() if not line.strip().startswith("page ")]
    return re.findall(r"[0-9]+", "\n".join(kept))


def pdf_page_text(pdf, page):
    return subprocess.run(["pdftotext", "-layout", "-f", str(page), "-l", str(page), pdf, "-"],
                          check=True, capture_output=True, text=True).stdout


class TeacherScenario:
    """The scenario and its steps; a browser's class starts its browser (start_browser), chooses
    from a list and shows the page at a phone's width as that browser can."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="sumcraft-browser-")
        cls.folder = os.path.join(cls.scratch, "worksheets")
        cls.downloads = os.path.join(cls.scratch, "downloads")
        os.makedirs(cls.folder)
        os.makedirs(cls.downloads)
        environment = {name: value for name, value in os.environ.items()
                       if not name.startswith("SUMCRAFT_")}
        cls.server = subprocess.Popen([PROGRAM, "serve", "--port", "0"], cwd=cls.folder,
                                      stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                      env=environment)
        line = cls.server.stdout.readline()
        found = re.search(r"(http://127\.0\.0\.1:[0-9]+)/\?key=[0-9a-f]{32}", line)
        if not found:
            cls.server.kill()
            raise RuntimeError("the server printed no address: " + line)
        cls.address = found.group(0)
        cls.origin = found.group(1)
        try:
            cls.browser = cls.start_browser()
        except Exception:
            cls.server.kill()
            cls.server.wait()
            raise

    @classmethod
    def tearDownClass(cls):
        try:
            cls.browser.quit()
        finally:
            cls.server.send_signal(signal.SIGTERM)
            try:
                status = cls.server.wait(timeout=20)
            except subprocess.TimeoutExpired:
                cls.server.kill()
                status = None
            shutil.rmtree(cls.scratch, ignore_errors=True)
        if status != 0:
            raise AssertionError("the server ended with %r: %s" % (status, cls.server.stderr.read()))

    # ---- helpers ----

    def until(self, what, condition):
        try:
            return WebDriverWait(self.browser, WAIT).until(lambda _: condition())
        except TimeoutException:
            self.fail("waited in vain for " + what + "; the status line says: "
                      + self.text("status"))

    def element(self, element_id):
        return self.browser.find_element(By.ID, element_id)

    def text(self, element_id):
        try:
            return self.element(element_id).text
        except Exception:
            return ""

    def type_into(self, element_id, text):
        field = self.element(element_id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(text)

    def count_is(self, shown):
        self.until("the count " + shown, lambda: self.text("unique") == shown)

    def command(self, *arguments):
        return subprocess.run([PROGRAM, *arguments], cwd=self.folder, capture_output=True,
                              text=True, timeout=60)

    def downloaded(self, ending):
        def done():
            names = [name for name in os.listdir(self.downloads) if name.endswith(ending)]
            return names[0] if names else None
        return os.path.join(self.downloads, self.until("a downloaded " + ending + " file", done))

    def every_field_is_labelled(self):
        unlabelled = self.browser.execute_script("""
            return [...document.querySelectorAll('input, select, button')]
              .filter(e => !e.closest('[hidden]') && e.type !== 'hidden')
              .filter(e => !(e.labels && e.labels.length) && !e.getAttribute('aria-label')
                           && !(e.tagName === 'BUTTON' && e.textContent.trim()))
              .map(e => e.outerHTML);""")
        self.assertEqual(unlabelled, [], "fields without a label")

    def fits_a_phone(self):
        """At a phone's width the page needs no scrolling sideways (a wide table scrolls in its
        own frame)."""
        self.show_at_phone_width(True)
        try:
            width = self.browser.execute_script("return document.documentElement.clientWidth;")
            self.assertLessEqual(width, 400, "the page is not shown at a phone's width")
            overflow = self.browser.execute_script(
                "return document.documentElement.scrollWidth - document.documentElement.clientWidth;")
            self.assertLessEqual(overflow, 0, "the page is wider than a phone: " + self.browser.current_url)
        finally:
            self.show_at_phone_width(False)

    def alert(self):
        def shown():
            try:
                return self.browser.switch_to.alert
            except Exception:
                return None
        return self.until("the question", shown)

    # ---- the scenario, step by step ----

    def test_a_teacher_makes_prints_rebuilds_and_deletes_a_format(self):
        browser = self.browser
        browser.get(self.address)  # the key becomes the cookie, and leaves the address
        self.until("the formats page", lambda: browser.current_url == self.origin + "/")
        self.until("no saved formats", lambda: self.element("none").is_displayed())
        self.every_field_is_labelled()

        # A new subtraction from nothing; its count changes as the ranges are typed.
        self.choose("new-type", "Subtraction")
        self.element("new").submit()
        self.until("the format page", lambda: "/format" in browser.current_url)
        self.count_is("> 1000")
        self.every_field_is_labelled()
        self.choose("top-digits", "1")
        self.choose("bottom-digits", "1")
        self.count_is("55")
        self.type_into("top-Max", "5")
        self.count_is("21")
        # A bottom minimum the editor refuses, in its words; the count waits for the mend.
        self.type_into("bottom-Min", "7")
        self.until("the editor's refusal", lambda: self.text("refusal") ==
                   "The bottom min must be less than the top max (please reselect)")
        self.assertEqual(self.element("bottom-Min").get_attribute("aria-invalid"), "true")
        self.type_into("bottom-Min", "1")
        self.count_is("15")
        self.until("the refusal gone", lambda: not self.element("refusal").is_displayed())

        # Saved with Enter in the name field, as the menus save it; `sumcraft1 list` shows it.
        name = self.element("name")
        name.send_keys("Week 1")
        name.send_keys(Keys.ENTER)
        self.until("the save", lambda: self.text("status").startswith("Saved Week 1"))
        listed = self.command("list")
        self.assertEqual(listed.returncode, 0, listed.stderr)
        self.assertRegex(listed.stdout, r"^Week 1 +Subtraction +5 x 10 +15\n$")

        # A preview of two pages with their answer sheets: the real sheets, marked.
        self.choose("pages", "2")
        self.element("print").find_element(By.CSS_SELECTOR, "form button[type=submit]").click()
        self.until("four sheets", lambda: len(browser.find_elements(By.CSS_SELECTOR, "img.sheet")) == 4)
        self.until("the sheets drawn", lambda: browser.execute_script(
            "return [...document.querySelectorAll('img.sheet')].every(i => i.complete && i.naturalWidth > 500)"))
        summary = self.element("print").find_element(By.CLASS_NAME, "run").text
        marks = re.findall(r"[0-9]{3}-[1-5]", summary)
        self.assertEqual(len(marks), 2, summary)

        # The PDF as previewed: every page holds what `sumcraft1 print NAME --mark` rebuilds.
        self.element("print").find_element(By.CLASS_NAME, "pdf").click()
        pdf = self.downloaded(".pdf")
        self.until("the PDF written whole", lambda: subprocess.run(
            ["pdfinfo", pdf], capture_output=True).returncode == 0)
        for index, mark in enumerate(marks):
            rebuilt = os.path.join(self.scratch, mark + ".pdf")
            run = self.command("print", "Week 1", "--mark", mark, "--answers",
                               "--design", "classroom", "--output", rebuilt)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertEqual(numbers_of(pdf_page_text(pdf, index + 1)),
                             numbers_of(pdf_page_text(rebuilt, 1)), "worksheet " + mark)
            self.assertEqual(numbers_of(pdf_page_text(pdf, index + 3)),
                             numbers_of(pdf_page_text(rebuilt, 2)), "answers of " + mark)

        # At a phone's width nothing runs off the side.
        self.fits_a_phone()

        # The journal holds the run, newest line first (its PDF, then its preview); a mark picked
        # there rebuilds its page and answer sheet, whose PDF holds what the command line
        # rebuilds from the mark alone.
        browser.get(self.origin + "/history")
        self.until("the run in the history", lambda: len(
            browser.find_elements(By.CSS_SELECTOR, "#runs tbody tr")) == 2)
        rows = browser.find_elements(By.CSS_SELECTOR, "#runs tbody tr")
        self.assertIn("PDF", rows[0].text)
        self.assertIn("browser preview", rows[1].text)
        self.every_field_is_labelled()
        self.fits_a_phone()
        browser.find_element(By.CSS_SELECTOR, "button[aria-label='Rebuild %s']" % marks[1]).click()
        self.until("the rebuilt page and its answers", lambda: len(
            browser.find_elements(By.CSS_SELECTOR, "img.sheet")) == 2)
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.element("print").find_element(By.CLASS_NAME, "pdf").click()
        rebuilt_pdf = self.downloaded(".pdf")
        self.until("the rebuilt PDF written whole", lambda: subprocess.run(
            ["pdfinfo", rebuilt_pdf], capture_output=True).returncode == 0)
        self.assertTrue(os.path.basename(rebuilt_pdf).startswith("worksheet-" + marks[1]))
        alone = os.path.join(self.scratch, "alone.pdf")
        run = self.command("print", "--mark", marks[1], "--answers", "--design", "classroom",
                           "--output", alone)
        self.assertEqual(run.returncode, 0, run.stderr)
        for page in (1, 2):
            self.assertEqual(pdf_page_text(rebuilt_pdf, page), pdf_page_text(alone, page))

        # Deleted from the formats page, after the menus' question.
        browser.get(self.origin + "/")
        self.until("the format listed", lambda: "Week 1" in self.text("formats"))
        self.fits_a_phone()
        browser.find_element(By.CSS_SELECTOR, "button[aria-label='Delete Week 1']").click()
        alert = self.alert()
        self.assertEqual(alert.text, "<Week 1> will be deleted. Are you sure?")
        alert.accept()
        self.until("no saved formats", lambda: self.element("none").is_displayed())
        self.assertEqual(self.command("list").stderr, "sumcraft1: No saved formats\n")

        # The format is gone, its run is not: a mark typed and sent with Enter still rebuilds.
        browser.get(self.origin + "/history")
        mark = self.element("mark")
        mark.send_keys(marks[0])
        mark.send_keys(Keys.ENTER)
        self.until("the page of a deleted format rebuilt", lambda: len(
            browser.find_elements(By.CSS_SELECTOR, "img.sheet")) == 2)
        self.assertIn("Worksheet " + marks[0], self.element("print").text)


class PagesInChromium(TeacherScenario, unittest.TestCase):

    @classmethod
    def start_browser(cls):
        service = Service("/usr/bin/chromedriver",
                          log_path=os.path.join(cls.scratch, "chromedriver.log"))
        browser = webdriver.Chrome(service=service, options=chromium_options(
            os.path.join(cls.scratch, "profile"), cls.downloads))
        browser.execute_cdp_cmd("Browser.setDownloadBehavior",
                                {"behavior": "allow", "downloadPath": cls.downloads})
        return browser

    def choose(self, element_id, shown):
        Select(self.element(element_id)).select_by_visible_text(shown)

    def show_at_phone_width(self, phone):
        if phone:
            self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": 390, "height": 844, "deviceScaleFactor": 2, "mobile": True})
        else:
            self.browser.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


class PagesInFirefox(TeacherScenario, unittest.TestCase):

    @classmethod
    def start_browser(cls):
        browser = marionette.Firefox(cls.scratch, cls.downloads)
        browser.set_window_size(1200, 1000)
        return browser

    def choose(self, element_id, shown):
        options = self.browser.find_elements(By.CSS_SELECTOR, "[id='%s'] option" % element_id)
        for option in options:
            if option.text == shown:
                option.click()
                return
        self.fail("no choice %r in %s" % (shown, element_id))

    def show_at_phone_width(self, phone):
        # 390 x 844 CSS pixels at two window pixels each, as the phone Chromium shows.
        if phone:
            self.browser.set_window_size(780, 1688)
            self.browser.set_zoom(2.0)
        else:
            self.browser.set_zoom(1.0)
            self.browser.set_window_size(1200, 1000)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    arguments, rest = parser.parse_known_args()
    PROGRAM = os.path.abspath(arguments.program)
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
