// What every page of SUM-CRAFT 1 in the browser shares: the calls of the server, the status
// line at the foot of the page, and the print controls with their preview of the real sheets.
"use strict";

const sc = {};

// An element with its attributes and children (texts become text, never markup).
sc.make = function (tag, attributes, ...children) {
  const element = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes || {})) {
    if (value === false || value === null || value === undefined) continue;
    if (name === "text") element.textContent = value;
    else if (name.startsWith("on")) element.addEventListener(name.slice(2), value);
    else element.setAttribute(name, value === true ? "" : value);
  }
  for (const child of children) {
    if (child !== null && child !== undefined) element.append(child);
  }
  return element;
};

sc.byId = (id) => document.getElementById(id);

// The line at the foot of the page: what happened, or what went wrong (read out at once).
sc.say = function (text, isError) {
  const line = sc.byId("status");
  line.textContent = text || "";
  line.className = isError ? "status error" : "status";
  line.setAttribute("role", isError ? "alert" : "status");
};

// The server's answer to a call: its JSON, or an Error holding the server's words, its status
// and its JSON.
sc.call = async function (path, body) {
  const options = body === undefined ? {} : {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  };
  const response = await fetch(path, options);
  const type = response.headers.get("Content-Type") || "";
  if (type.startsWith("application/json")) {
    const json = await response.json();
    if (!response.ok) throw Object.assign(new Error(json.error), { status: response.status, json });
    return json;
  }
  if (!response.ok) {
    const words = (await response.text()).trim() || response.statusText;
    throw Object.assign(new Error(words), { status: response.status, json: {} });
  }
  return response;
};

// A file the server makes, saved by the browser under the name the server gives it; the words
// said of it (its name, and why its run is not in the journal when it could not be written).
sc.download = async function (path, body) {
  const response = await sc.call(path, body);
  const disposition = response.headers.get("Content-Disposition") || "";
  const named = /filename="([^"]+)"/.exec(disposition);
  const link = sc.make("a", {
    href: URL.createObjectURL(await response.blob()),
    download: named ? named[1] : "worksheets",
  });
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  const unjournaled = response.headers.get("X-Journal-Failure");
  return { said: "Downloaded " + (named ? named[1] : "") + (unjournaled ? " - " + unjournaled : ""),
           failed: !!unjournaled };
};

// The page's address parameter.
sc.param = (name) => new URLSearchParams(location.search).get(name);

// ---- the print controls: a run previewed, then downloaded or printed as previewed ----

// Fills the print form's header list from the header file.
sc.loadHeaders = async function (select) {
  try {
    const { headers } = await sc.call("/api/headers");
    select.replaceChildren(sc.make("option", { value: "0", text: "No header" }));
    for (const header of headers) {
      select.append(sc.make("option", {
        value: String(header.number),
        text: header.number + (header.number === 1 ? " (active): " : ": ") + header.text,
        selected: header.number === 1,
      }));
    }
  } catch (failure) {
    sc.say(failure.message, true);
  }
};

// The print panel of a page: `request()` gives the run's source and choices (without "run");
// the preview (from `previewPath`) fixes the run, and the buttons send that very run until
// something changes.
sc.printPanel = function (panel, request, previewPath) {
  const preview = panel.querySelector(".sheets");
  const outputs = panel.querySelectorAll("button.output");
  const summary = panel.querySelector(".run");
  let shown = null;
  let marks = [];
  let urls = [];

  const forget = function (why) {
    shown = null;
    for (const button of outputs) button.disabled = true;
    for (const url of urls) URL.revokeObjectURL(url);
    urls = [];
    preview.replaceChildren();
    summary.textContent = why || "";
  };

  const show = async function () {
    let wanted = null;
    try {
      wanted = request();
    } catch (failure) {
      sc.say(failure.message, true);
    }
    if (!wanted) return;
    sc.say("Preparing the sheets...");
    try {
      const run = await sc.call(previewPath || "/api/preview", wanted);
      forget();
      shown = Object.assign({}, wanted, { run: run.run });
      marks = run.marks;
      for (const sheet of run.sheets) {
        const url = URL.createObjectURL(new Blob([sheet.svg], { type: "image/svg+xml" }));
        urls.push(url);
        preview.append(sc.make("figure", {},
          sc.make("img", { src: url, alt: sheet.label + " (" + run.name + ")", class: "sheet" }),
          sc.make("figcaption", { text: sheet.label })));
      }
      summary.textContent = "Run " + run.run + ": pages marked " + run.marks.join(", ") +
        (run.notes && run.notes.length ? " (" + run.notes.join("; ") + ")" : "");
      for (const button of outputs) button.disabled = false;
      sc.say(run.journal || "The sheets as they will print: download or print them below.", !!run.journal);
    } catch (failure) {
      forget();
      sc.say(failure.message, true);
    }
  };

  panel.querySelector("form").addEventListener("submit", (event) => {
    event.preventDefault();
    show();
  });
  for (const kind of ["pdf", "text"]) {
    panel.querySelector("." + kind).addEventListener("click", async () => {
      try {
        const file = await sc.download("/api/download", Object.assign({ kind }, shown));
        sc.say(file.said, file.failed);
      } catch (failure) { sc.say(failure.message, true); }
    });
  }
  panel.querySelector(".print").addEventListener("click", async () => {
    sc.say("Printing...");
    try {
      await sc.call("/api/print", shown);
      sc.say("Sent to the printer: pages marked " + marks.join(", "));
    } catch (failure) { sc.say(failure.message, true); }
  });
  forget();
  return { forget, show, shown: () => shown };
};

// The choices of a print form: pages, each different or all the same, answer sheets, header
// and design.
sc.printChoices = function (form) {
  const field = form.elements;
  return {
    pages: field.pages ? Number(field.pages.value) : 1,
    same: field.same ? field.same.value === "same" : false,
    answers: field.answers.checked,
    header: Number(field.header.value),
    design: field.design.value,
  };
};
