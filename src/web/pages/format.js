// A format: every choice of the range editor, the count as it is typed, the editor's refusals
// in its words, saving, and printing with a preview of the real sheets.
"use strict";

const form = sc.byId("settings");
const numbers = sc.byId("numbers");
// The formats' version this page saves on, and the saved format it shows while unchanged.
let version = null;
let opened = null;
let checking = 0;

// The rows of the range editor for the type: their names, field names and digit choices.
function rowsOf(type) {
  const names = type === "Division" ? ["Divisor", "Dividend"]
    : type === "Addition" ? ["Top", "Middle", "Bottom"] : ["Top", "Bottom"];
  const fields = names.length === 3 ? ["top", "middle", "bottom"] : ["top", "bottom"];
  return names.map((name, i) => ({ name, field: fields[i], fewest: fields[i] === "middle" ? 0 : 1 }));
}

// The field's first values for a width, as the range editor starts them: the minimum all
// zeros (ending in 1 for a division), the maximum all nines.
function template(type, digits) {
  if (digits === 0) return ["0", "0"];
  const low = (type === "Division" ? "1" : "0").padStart(digits, "0");
  return [low, "9".repeat(digits)];
}

function numberRow(type, row, digits) {
  const [low, high] = template(type, digits);
  const id = row.field;
  const digitChoice = sc.make("select", { id: id + "-digits", name: id + "Digits" });
  for (let d = row.fewest; d <= 4; d++) {
    digitChoice.append(sc.make("option", { value: String(d), text: String(d), selected: d === digits }));
  }
  const field = (which, value) => sc.make("input", {
    id: id + "-" + which, name: id + which, value, maxlength: String(Math.max(digits, 1)),
    inputmode: "numeric", autocomplete: "off", size: "5", disabled: digits === 0,
  });
  const line = sc.make("div", { class: "range-row", "data-field": id },
    sc.make("span", { class: "row-name", text: row.name }),
    sc.make("label", { for: id + "-digits", text: row.name + " digits" }), digitChoice,
    sc.make("label", { for: id + "-Min", text: "min" }), field("Min", low),
    sc.make("span", { "aria-hidden": "true", text: " - " }),
    sc.make("label", { for: id + "-Max", text: "max" }), field("Max", high));
  digitChoice.addEventListener("change", () => {
    const width = Number(digitChoice.value);
    const [first, last] = template(type, width);
    for (const [which, value] of [["Min", first], ["Max", last]]) {
      const input = sc.byId(id + "-" + which);
      input.value = value;
      input.maxLength = Math.max(width, 1);
      input.disabled = width === 0;
    }
  });
  return line;
}

// The number rows of the type, each number with two digits to begin with (the middle number of
// an addition with none, which makes two-number problems).
function buildNumbers(type, given) {
  numbers.replaceChildren();
  for (const row of rowsOf(type)) {
    const digits = given ? given[row.field + "Digits"] : (row.field === "middle" ? 0 : 2);
    numbers.append(numberRow(type, row, digits));
    if (given) {
      sc.byId(row.field + "-Min").value = String(given[row.field + "Min"]).padStart(digits, "0");
      sc.byId(row.field + "-Max").value = String(given[row.field + "Max"]).padStart(digits, "0");
    }
  }
}

const checked = (name) => form.querySelector("input[name=" + name + "]:checked");

// The form as the server takes it; a field that is not a number is sent as none, and named.
function entries() {
  const type = form.elements.type.value;
  const entry = { type };
  for (const row of rowsOf(type)) {
    entry[row.field + "Digits"] = Number(sc.byId(row.field + "-digits").value);
    for (const which of ["Min", "Max"]) {
      const text = sc.byId(row.field + "-" + which).value.trim();
      entry[row.field + which] = /^[0-9]+$/.test(text) ? Number(text) : null;
    }
  }
  for (const name of ["topDigitRule", "divisionAnswers", "regrouping", "mix"]) {
    const choice = checked(name);
    if (choice) entry[name] = Number(choice.value);
  }
  for (const name of ["across", "down"]) {
    const text = form.elements[name].value.trim();
    entry[name] = /^[0-9]+$/.test(text) ? Number(text) : null;
  }
  return entry;
}

// The first field the form leaves without a number, in the form's words.
function missingNumber(entry) {
  for (const row of rowsOf(entry.type)) {
    if (entry[row.field + "Digits"] === 0) continue;
    for (const which of ["Min", "Max"]) {
      if (entry[row.field + which] === null) return row.name + " " + which.toLowerCase() + " needs a number";
    }
  }
  for (const name of ["across", "down"]) {
    if (entry[name] === null) return "Problems " + name + " needs a number";
  }
  return null;
}

// Where a refusal's entry stands in the form.
function fieldOfEntry(entry) {
  const places = {
    topMin: "top-Min", topMax: "top-Max", middleMin: "middle-Min", middleMax: "middle-Max",
    bottomMin: "bottom-Min", bottomMax: "bottom-Max", topDigits: "top-digits",
    middleDigits: "middle-digits", bottomDigits: "bottom-digits", across: "across", down: "down",
  };
  return places[entry] ? sc.byId(places[entry]) : null;
}

function showRefusal(words, entry) {
  for (const marked of form.querySelectorAll("[aria-invalid]")) marked.removeAttribute("aria-invalid");
  const line = sc.byId("refusal");
  line.hidden = !words;
  line.textContent = words || "";
  const field = entry ? fieldOfEntry(entry) : null;
  if (field) {
    field.setAttribute("aria-invalid", "true");
    field.setAttribute("aria-describedby", "refusal");
  }
}

// Shows what the range editor makes of the form: the count, its questions, the page's limits
// and its first refusal.
function showOutcome(outcome) {
  sc.byId("unique").textContent = outcome.unique || "-";
  const q = outcome.questions;
  sc.byId("top-digit-rule").hidden = !q.topDigitRule;
  sc.byId("division-answers").hidden = !q.divisionAnswers;
  sc.byId("tables").hidden = !q.divisionTables;
  sc.byId("regrouping").hidden = !q.regrouping;
  sc.byId("mix").hidden = !q.mix;
  for (const name of ["across", "down"]) {
    const limits = outcome.limits;
    sc.byId(name + "-limits").textContent = limits
      ? "(" + limits[name + "Min"] + " to " + limits[name + "Max"] + ")" : "";
    if (limits) {
      form.elements[name].min = limits[name + "Min"];
      form.elements[name].max = limits[name + "Max"];
    }
  }
  const first = outcome.refusals[0];
  showRefusal(first ? first.message : null, first ? first.entry : null);
}

// Counts as the user types: the newest answer wins, an older one that comes late is dropped.
async function check() {
  const entry = entries();
  const missing = missingNumber(entry);
  if (missing) {
    sc.byId("unique").textContent = "-";
    showRefusal(missing, null);
    return null;
  }
  const ticket = ++checking;
  try {
    const outcome = await sc.call("/api/check", { entries: entry });
    if (ticket === checking) showOutcome(outcome);
    return outcome;
  } catch (failure) {
    if (ticket === checking) showRefusal(failure.message, null);
    return null;
  }
}

let waiting = null;
function changed() {
  opened = opened && Object.assign(opened, { unchanged: false });
  print.forget("The settings changed: preview them again.");
  clearTimeout(waiting);
  waiting = setTimeout(check, 120);
}

form.addEventListener("input", changed);
form.addEventListener("change", changed);
form.addEventListener("submit", (event) => event.preventDefault());
form.elements.type.addEventListener("change", () => buildNumbers(form.elements.type.value));

function setChoice(name, value) {
  const choice = form.querySelector("input[name=" + name + "][value='" + value + "']");
  if (choice) choice.checked = true;
}

// ---- saving ----

async function refreshVersion() {
  const list = await sc.call("/api/formats");
  version = list.version;
  return list;
}

async function save(replace) {
  const name = sc.byId("name").value;
  try {
    const saved = await sc.call("/api/save", { version, name, entries: entries(), replace });
    version = saved.version;
    const format = saved.formats[saved.slot - 1];
    opened = { name: format.name, record: format.record, unchanged: true };
    sc.byId("heading").textContent = name.trim();
    history.replaceState(null, "", "/format?slot=" + saved.slot);
    sc.say("Saved " + name.trim() + " (" + saved.formats.length + " of " + saved.most + " formats)");
  } catch (failure) {
    if (failure.json && failure.json.exists && !replace) {
      if (confirm(failure.message + ". It will be replaced?")) save(true);
      return;
    }
    if (failure.json && failure.json.changedElsewhere) refreshVersion().catch(() => {});
    if (failure.json && failure.json.entry === "name") sc.byId("name").setAttribute("aria-invalid", "true");
    sc.say(failure.message, true);
  }
}

sc.byId("save").addEventListener("submit", (event) => {
  event.preventDefault();
  sc.byId("name").removeAttribute("aria-invalid");
  save(false);
});

// ---- printing ----

const printPanel = sc.byId("print");
const print = sc.printPanel(printPanel, () => {
  const entry = entries();
  const missing = missingNumber(entry);
  if (missing) {
    sc.say(missing, true);
    return null;
  }
  // A saved format prints as it was saved, as the menus and `sumcraft1 print` print it.
  const source = opened && opened.unchanged
    ? { saved: { name: opened.name, record: opened.record } } : { entries: entry };
  return Object.assign({ source }, sc.printChoices(printPanel.querySelector("form")));
});
printPanel.querySelector("form").addEventListener("change", () => print.forget("The choices changed: preview again."));

// ---- start ----

async function start() {
  sc.loadHeaders(sc.byId("header"));
  const slot = sc.param("slot");
  try {
    if (slot) {
      const format = await sc.call("/api/format?slot=" + encodeURIComponent(slot));
      version = format.version;
      const entry = format.entries;
      form.elements.type.value = entry.type;
      buildNumbers(entry.type, entry);
      for (const name of ["topDigitRule", "divisionAnswers", "regrouping", "mix"]) {
        if (entry[name] !== undefined) setChoice(name, entry[name]);
      }
      form.elements.across.value = entry.across;
      form.elements.down.value = entry.down;
      sc.byId("name").value = format.name;
      sc.byId("heading").textContent = format.name;
      document.title = format.name + " - SUM-CRAFT 1";
      opened = { name: format.name, record: format.record, unchanged: true };
      showOutcome(format.outcome);
      return;
    }
    await refreshVersion();
  } catch (failure) {
    sc.say(failure.message, true);
  }
  const type = sc.param("type");
  if (type && [...form.elements.type.options].some((option) => option.value === type)) {
    form.elements.type.value = type;
  }
  buildNumbers(form.elements.type.value);
  check();
}

start();
