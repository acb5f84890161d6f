// The journal's runs, newest first, and a page rebuilt from its mark, to preview, download or
// print as it was printed.
"use strict";

const panel = sc.byId("print");
const rebuildForm = panel.querySelector("form");
const markField = sc.byId("mark");

const rebuild = sc.printPanel(panel, () => {
  const mark = markField.value.trim();
  if (!/^[1-9][0-9][0-9]-[1-5]$/.test(mark)) {
    sc.say("A mark is a page code and a page number, such as 437-2", true);
    markField.setAttribute("aria-invalid", "true");
    return null;
  }
  markField.removeAttribute("aria-invalid");
  const choices = sc.printChoices(rebuildForm);
  return { mark, answers: choices.answers, header: choices.header, design: choices.design };
}, "/api/rebuild");
rebuildForm.addEventListener("input", () => rebuild.forget());

function markButton(mark) {
  return sc.make("button", { type: "button", class: "mark", text: mark, "aria-label": "Rebuild " + mark,
    onclick: () => {
      markField.value = mark;
      rebuild.show();
    } });
}

// Where a run went, in words.
const outputs = { printer: "printer", text: "text file", pdf: "PDF", preview: "browser preview" };

function rowOf(run) {
  const pages = run.pages === 1 ? "1 page" : run.pages + (run.same ? " pages, all the same" : " pages");
  return sc.make("tr", {},
    sc.make("td", { text: run.time }),
    sc.make("th", { scope: "row", text: run.name || "settings not saved" }),
    sc.make("td", { text: run.type + ", " + run.across + " x " + run.down }),
    sc.make("td", { text: pages + (run.answers ? ", answers" : "") }),
    sc.make("td", { text: (outputs[run.to] || run.to) + ", " + run.design }),
    sc.make("td", { class: "marks" }, ...run.marks.map(markButton)));
}

async function load() {
  sc.loadHeaders(sc.byId("header"));
  try {
    const { runs, damagedLines } = await sc.call("/api/history");
    if (damagedLines > 0) sc.say("The journal has " + damagedLines + " damaged lines, passed over.", true);
    document.querySelector("#runs tbody").replaceChildren(...runs.map(rowOf));
    sc.byId("none").hidden = runs.length > 0;
    sc.byId("runs").hidden = runs.length === 0;
  } catch (failure) {
    sc.say(failure.message, true);
  }
  const mark = sc.param("mark");
  if (mark) {
    markField.value = mark;
    rebuild.show();
  }
}

load();
