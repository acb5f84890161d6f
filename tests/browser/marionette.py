"""Firefox driven through Marionette, the remote protocol built into it, with the few calls of a
Selenium driver that the page tests make. Debian has no geckodriver, the bridge Selenium needs
for Firefox; Marionette speaks the same WebDriver commands over a socket of its own.

The browser runs headless in a fresh profile of the test's scratch folder, on a free port that it
writes into that profile; quit() ends it.
"""
import json
import os
import socket
import subprocess
import time

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
FIREFOX = "/usr/bin/firefox-esr"

# A profile that asks nothing, reaches no network of its own and saves every download.
PREFERENCES = {
    "marionette.port": 0,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "app.normandy.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "browser.download.folderList": 2,
    "browser.download.useDownloadDir": True,
    "browser.download.always_ask_before_handling_new_types": False,
    "browser.download.start_downloads_in_tmp_dir": False,
    "browser.helperApps.neverAsk.saveToDisk": "application/pdf,text/plain",
    "pdfjs.disabled": True,
}


class MarionetteError(Exception):
    pass


class Element:
    def __init__(self, browser, reference):
        self.browser = browser
        self.reference = reference

    def _call(self, command, **parameters):
        return self.browser.call(command, id=self.reference, **parameters)

    @property
    def text(self):
        return self._call("WebDriver:GetElementText")["value"]

    def is_displayed(self):
        return self._call("WebDriver:IsElementDisplayed")["value"]

    def get_attribute(self, name):
        return self._call("WebDriver:GetElementAttribute", name=name)["value"]

    def send_keys(self, *keys):
        self._call("WebDriver:ElementSendKeys", text="".join(keys))

    def click(self):
        self._call("WebDriver:ElementClick")

    def submit(self):
        self.browser.execute_script("arguments[0].requestSubmit();", self)

    def find_element(self, by, value):
        return self.browser.find_element(by, value, within=self)


class Alert:
    def __init__(self, browser):
        self.browser = browser
        self.text = browser.call("WebDriver:GetAlertText")["value"]

    def accept(self):
        self.browser.call("WebDriver:AcceptAlert")


class SwitchTo:
    def __init__(self, browser):
        self.browser = browser

    @property
    def alert(self):
        return Alert(self.browser)


def _locator(by, value):
    """Selenium's By names as the W3C strategies Marionette takes."""
    if by == "id":
        return "css selector", "[id='%s']" % value
    if by == "class name":
        return "css selector", "." + value
    return by, value


class Firefox:
    def __init__(self, scratch, downloads):
        self.profile = os.path.join(scratch, "firefox-profile")
        os.makedirs(self.profile)
        preferences = dict(PREFERENCES, **{"browser.download.dir": downloads})
        with open(os.path.join(self.profile, "user.js"), "w") as user:
            for name, value in preferences.items():
                user.write("user_pref(%s, %s);\n" % (json.dumps(name), json.dumps(value)))
        environment = dict(os.environ, HOME=scratch, TMPDIR=scratch, MOZ_CRASHREPORTER_DISABLE="1")
        self.log = open(os.path.join(scratch, "firefox.log"), "w")
        self.process = subprocess.Popen(
            [FIREFOX, "--headless", "--marionette", "-remote-allow-system-access", "--no-remote",
             "--profile", self.profile,
             "about:blank"], stdout=self.log, stderr=subprocess.STDOUT, env=environment,
            start_new_session=True)
        self.socket = self._connect(os.path.join(self.profile, "MarionetteActivePort"))
        self.buffer = b""
        self.next_id = 0
        self._read()  # the greeting: the protocol's level
        self.call("WebDriver:NewSession", capabilities={"alwaysMatch": {"acceptInsecureCerts": False}})
        self.switch_to = SwitchTo(self)

    def _connect(self, port_file):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise MarionetteError("firefox ended at its start (%d)" % self.process.returncode)
            try:
                with open(port_file) as written:
                    port = int(written.read().strip())
                return socket.create_connection(("127.0.0.1", port), timeout=60)
            except (OSError, ValueError):
                time.sleep(0.1)
        raise MarionetteError("firefox opened no Marionette port in 60 s")

    def _read(self):
        while b":" not in self.buffer:
            self._receive()
        length, _, rest = self.buffer.partition(b":")
        while len(rest) < int(length):
            self._receive()
            length, _, rest = self.buffer.partition(b":")
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def _receive(self):
        data = self.socket.recv(65536)
        if not data:
            raise MarionetteError("firefox closed its Marionette connection")
        self.buffer += data

    def call(self, command, **parameters):
        self.next_id += 1
        message = json.dumps([0, self.next_id, command, parameters]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, answered, error, result = self._read()
            if kind == 1 and answered == self.next_id:
                break
        if error:
            raise MarionetteError("%s: %s: %s" % (command, error.get("error"), error.get("message")))
        return result if result is not None else {}

    # ---- the Selenium driver's calls the tests make ----

    def get(self, url):
        self.call("WebDriver:Navigate", url=url)

    @property
    def current_url(self):
        return self.call("WebDriver:GetCurrentURL")["value"]

    def find_element(self, by, value, within=None):
        using, selector = _locator(by, value)
        parameters = {"using": using, "value": selector}
        if within is not None:
            parameters["element"] = within.reference
        return Element(self, self.call("WebDriver:FindElement", **parameters)["value"][ELEMENT])

    def find_elements(self, by, value):
        using, selector = _locator(by, value)
        found = self.call("WebDriver:FindElements", using=using, value=selector)
        return [Element(self, element[ELEMENT]) for element in found]

    def execute_script(self, script, *arguments):
        passed = [{ELEMENT: a.reference} if isinstance(a, Element) else a for a in arguments]
        value = self.call("WebDriver:ExecuteScript", script=script, args=passed)["value"]
        if isinstance(value, dict) and ELEMENT in value:
            return Element(self, value[ELEMENT])
        return value

    def set_zoom(self, ratio):
        """The page's zoom, as Ctrl + sets it: a window of 780 pixels at 2 shows the page 390 CSS
        pixels wide, as on a phone (a desktop window is not made narrower than 500)."""
        self.call("Marionette:SetContext", value="chrome")
        try:
            self.call("WebDriver:ExecuteScript", args=[ratio], script=(
                "const window = Services.wm.getMostRecentWindow('navigator:browser');"
                "window.gBrowser.selectedBrowser.browsingContext.fullZoom = arguments[0];"))
        finally:
            self.call("Marionette:SetContext", value="content")

    def set_window_size(self, width, height):
        self.call("WebDriver:SetWindowRect", width=width, height=height)

    def quit(self):
        try:
            self.call("Marionette:Quit")
        except (MarionetteError, OSError):
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, 9)
            self.process.wait()
        self.socket.close()
        self.log.close()
