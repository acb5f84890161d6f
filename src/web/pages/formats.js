// The saved formats, as `sumcraft1 list` shows them: open one, rename it, delete it, with the
// menus' rules and words (the server keeps them).
"use strict";

let version = null;

function actionsOf(format) {
  const cell = sc.make("td", { class: "actions" });
  if (!format.damaged) {
    cell.append(sc.make("a", { href: "/format?slot=" + format.slot, text: "Open",
      "aria-label": "Open " + format.name }));
  }
  cell.append(
    sc.make("button", { type: "button", text: "Rename", "aria-label": "Rename " + format.name,
      onclick: () => startRename(format, cell.parentElement) }),
    sc.make("button", { type: "button", text: "Delete", "aria-label": "Delete " + format.name,
      onclick: () => remove(format) }));
  return cell;
}

function rowOf(format) {
  const row = sc.make("tr", { "data-slot": String(format.slot) },
    sc.make("th", { scope: "row", class: "name", text: format.name }),
    sc.make("td", { text: format.type }),
    sc.make("td", { text: format.across + " x " + format.down }));
  if (format.damaged) {
    row.classList.add("damaged");
    row.append(sc.make("td", { colspan: "2", text: "damaged: " + format.damaged }));
  } else {
    row.append(sc.make("td", { class: "number", text: format.unique }),
      sc.make("td", { text: format.regrouping }));
  }
  row.append(actionsOf(format));
  return row;
}

function show(list) {
  version = list.version;
  const body = document.querySelector("#formats tbody");
  body.replaceChildren(...list.formats.map(rowOf));
  sc.byId("count").textContent = "(" + list.formats.length + " of " + list.most + ")";
  sc.byId("none").hidden = list.formats.length > 0;
  sc.byId("formats").hidden = list.formats.length === 0;
}

async function load() {
  try {
    show(await sc.call("/api/formats"));
  } catch (failure) {
    sc.say(failure.message, true);
  }
}

// A refused change says why; when the formats changed elsewhere the list shows them as they are.
async function change(path, body, done) {
  try {
    show(await sc.call(path, body));
    sc.say(done);
  } catch (failure) {
    sc.say(failure.message, true);
    if (failure.json && failure.json.changedElsewhere) load();
  }
}

function startRename(format, row) {
  const cell = row.querySelector(".name");
  const input = sc.make("input", { value: format.name, maxlength: "20", "aria-label": "New name of " + format.name });
  const renameForm = sc.make("form", { class: "inline" }, input,
    sc.make("button", { type: "submit", text: "Change" }),
    sc.make("button", { type: "button", text: "Cancel", onclick: load }));
  renameForm.addEventListener("submit", (event) => {
    event.preventDefault();
    const name = input.value.trim();
    if (name === format.name) {
      load();
      return;
    }
    if (!confirm("<" + format.name + "> will be changed to <" + name + ">")) return;
    change("/api/rename", { version, slot: format.slot, name }, "Renamed " + format.name + " to " + name);
  });
  cell.replaceChildren(renameForm);
  input.focus();
  input.select();
}

function remove(format) {
  if (!confirm("<" + format.name + "> will be deleted. Are you sure?")) return;
  change("/api/delete", { version, slot: format.slot }, "Deleted " + format.name);
}

load();
