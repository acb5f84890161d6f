#!/usr/bin/python3
"""How soon a browser draws the server's pages: Debian's chromium, headless, opens each page of
the real program's server afresh, and the browser's Performance API says when the first content
was drawn (first-contentful-paint, from the start of the navigation). Goal: under 300 ms.

    web_first_paint.py --program PATH/TO/sumcraft1 [--loads N]
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

PAGES = ["/", "/format?type=Division", "/history"]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--loads", type=int, default=10)
    arguments = parser.parse_args()
    scratch = tempfile.mkdtemp(prefix="sumcraft-paint-")
    server = subprocess.Popen([os.path.abspath(arguments.program), "serve", "--port", "0"],
                              cwd=scratch, stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        found = re.search(r"(http://[^ /]+)/\?key=[0-9a-f]{32}", server.stdout.readline())
        address, origin = found.group(0), found.group(1)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--user-data-dir=" + os.path.join(scratch, "profile")):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        browser = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        browser.get(address)  # the key for its cookie
        worst = 0.0
        for page in PAGES:
            paints = []
            for _ in range(arguments.loads):
                browser.get(origin + page)
                # The paint is reported once it has happened, which may be after the load.
                paint = browser.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    new PerformanceObserver((list) => {
                      const entry = list.getEntriesByName('first-contentful-paint')[0];
                      if (entry) done(entry.startTime);
                    }).observe({type: 'paint', buffered: true});
                    setTimeout(() => done(null), 5000);""")
                if paint is not None:
                    paints.append(paint)
            if not paints:
                print("%-24s no paint was reported" % page)
                worst = float("inf")
                continue
            worst = max(worst, max(paints))
            print("%-24s first paint ms: median %.0f, worst %.0f of %d loads"
                  % (page, statistics.median(paints), max(paints), len(paints)))
        print("goal met (under 300 ms)" if worst < 300 else "goal missed (300 ms)")
        return 0 if worst < 300 else 1
    finally:
        if browser:
            browser.quit()
        server.send_signal(signal.SIGTERM)
        server.wait(timeout=20)
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
