// The page's behaviour. It loads the calculator module that the page carries and wires the
// form's controls to it as the window program's form is wired: picking a clock source fills the
// clock field, "OTHER" writes into the baud field, "Other MMCRH value" enables the MMCRH field,
// and the two calculate buttons hand the fields to the module and write back what it answers or
// show its message in the ERROR box. Every number and text comes from the module; nothing here
// knows a rule of the calculator.
"use strict";

(() => {
    const byId = (id) => document.getElementById(id);

    // ---- The module ----

    function decodeBase64(text) {
        const binary = atob(text.trim());
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    // The calculator makes no system call, but the C library's printing brings along a few WASI
    // functions that it never reaches. Each answers ENOSYS.
    function unusedSystemCalls(module) {
        const imports = {};
        for (const wanted of WebAssembly.Module.imports(module)) {
            if (wanted.kind !== "function") throw new Error(`the module wants ${wanted.kind} ${wanted.name}`);
            (imports[wanted.module] ??= {})[wanted.name] = () => 52;
        }
        return imports;
    }

    async function loadCalculator() {
        const module = await WebAssembly.compile(decodeBase64(byId("quarvel-module").textContent));
        const instance = await WebAssembly.instantiate(module, unusedSystemCalls(module));
        instance.exports._initialize();
        return new Calculator(instance.exports);
    }

    // Texts go to the module as UTF-8 in room that it hands out, and come back zero-terminated.
    class Calculator {
        constructor(exports) {
            this.exports = exports;
            this.encoder = new TextEncoder();
            this.decoder = new TextDecoder();
        }

        handOver(roomFor, text) {
            const bytes = this.encoder.encode(text);
            const address = roomFor(bytes.length);
            new Uint8Array(this.exports.memory.buffer, address, bytes.length).set(bytes);
        }

        textAt(address) {
            if (address === 0) return null;
            const memory = new Uint8Array(this.exports.memory.buffer);
            let end = address;
            while (memory[end] !== 0) end++;
            return this.decoder.decode(memory.subarray(address, end));
        }

        handOverFields(fields) {
            const e = this.exports;
            this.handOver(e.quarvel_clock_field, fields.clock);
            this.handOver(e.quarvel_baud_field, fields.baud);
            this.handOver(e.quarvel_baud_list_field, fields.baudList);
            this.handOver(e.quarvel_mmcrh_field, fields.mmcrh);
            this.handOver(e.quarvel_cdv_field, fields.cdv);
        }

        get defaults() {
            const e = this.exports;
            return {
                clockSource: e.quarvel_default_clock_source(),
                baudIndex: e.quarvel_default_baud_index(),
                prescaler: e.quarvel_default_prescaler(),
            };
        }

        pickClockSource(index) {
            return this.textAt(this.exports.quarvel_pick_clock_source(index));
        }

        pickBaudRate(index) {
            return this.textAt(this.exports.quarvel_pick_baud_rate(index));
        }

        // {cdv, bcr, rate: {wanted, actual, error}} or {message}
        calculateCdv(fields, baudIndex, prescaler, clockSource) {
            const e = this.exports;
            this.handOverFields(fields);
            if (e.quarvel_calculate_cdv(baudIndex, prescaler, clockSource) !== 0) {
                return { message: this.textAt(e.quarvel_message_text()) };
            }
            return {
                cdv: this.textAt(e.quarvel_cdv_text()),
                bcr: this.textAt(e.quarvel_bcr_text()),
                rate: {
                    wanted: this.textAt(e.quarvel_wanted_rate_text()),
                    actual: this.textAt(e.quarvel_actual_rate_text()),
                    error: this.textAt(e.quarvel_rate_error_text()),
                },
            };
        }

        get panelDefaults() {
            const e = this.exports;
            return {
                tolerance: this.textAt(e.quarvel_default_tolerance()),
                snippetName: this.textAt(e.quarvel_default_snippet_name()),
            };
        }

        // The best-divisor search on the fields that Calculate CDV reads, with the tolerance:
        // {candidates: [{prescaler, cdv, bcr, actual, error, calculated, within}], notes: [...]},
        // {message}, or {toleranceUnread: true}.
        searchDivisors(fields, baudIndex, clockSource, tolerance) {
            const e = this.exports;
            this.handOverFields(fields);
            this.handOver(e.quarvel_tolerance_field, tolerance);
            const code = e.quarvel_search_divisors(baudIndex, clockSource);
            if (code === 100) return { toleranceUnread: true };
            if (code !== 0) return { message: this.textAt(e.quarvel_message_text()) };
            const lines = (address) => this.textAt(address).split("\n").filter((line) => line !== "");
            return {
                candidates: lines(e.quarvel_candidates_text()).map((line) => {
                    const [prescaler, cdv, bcr, actual, error, calculated, within] = line.split("\t");
                    return { prescaler, cdv, bcr, actual, error, calculated: calculated === "1", within: within === "1" };
                }),
                notes: lines(e.quarvel_notes_text()),
            };
        }

        // The C snippet of the last CDV result ("cdv") or of the last search's closest
        // candidate ("best"), named by the prefix and guarded by the tolerance: {text},
        // {badName: true} when the prefix is no C identifier, or {none: true} before there is
        // such a result or while the tolerance is no percentage.
        snippet(which, name, tolerance) {
            const e = this.exports;
            this.handOver(e.quarvel_snippet_name_field, name);
            this.handOver(e.quarvel_tolerance_field, tolerance);
            if (!e.quarvel_snippet_name_valid()) return { badName: true };
            const text = this.textAt(which === "best" ? e.quarvel_best_snippet_text() : e.quarvel_cdv_snippet_text());
            return text === null ? { none: true } : { text };
        }

        // Whether snippet(which, name, tolerance) would give a text: true or false.
        snippetReady(which, name, tolerance) {
            const e = this.exports;
            this.handOver(e.quarvel_snippet_name_field, name);
            this.handOver(e.quarvel_tolerance_field, tolerance);
            return e.quarvel_snippet_ready(which === "best" ? 1 : 0) === 1;
        }

        nameValid(name) {
            this.handOver(this.exports.quarvel_snippet_name_field, name);
            return this.exports.quarvel_snippet_name_valid() === 1;
        }

        toleranceValid(tolerance) {
            this.handOver(this.exports.quarvel_tolerance_field, tolerance);
            return this.exports.quarvel_tolerance_valid() === 1;
        }

        // Tab-separated lines of an answer, as arrays of fields.
        lines(address) {
            return this.textAt(address).split("\n").filter((line) => line !== "").map((line) => line.split("\t"));
        }

        // Every standard rate at the clock field's clock: {clock, rates: [{rate, prescaler, cdv,
        // bcr, actual, error, within}]}, or {toleranceUnread: true}.
        listRates(clockText, tolerance, clockSource) {
            const e = this.exports;
            this.handOver(e.quarvel_clock_field, clockText);
            this.handOver(e.quarvel_tolerance_field, tolerance);
            if (e.quarvel_list_rates(clockSource) !== 0) return { toleranceUnread: true };
            return {
                clock: this.textAt(e.quarvel_rates_clock_text()),
                rates: this.lines(e.quarvel_rate_lines_text()).map(([rate, prescaler, cdv, bcr, actual, error, within]) =>
                    ({ rate, prescaler, cdv, bcr, actual, error, within: within === "1" })),
            };
        }

        get chooserDefaults() {
            return { rates: this.textAt(this.exports.quarvel_default_chooser_rates()) };
        }

        // The first count standard crystals for the rates: {clocks: [{clock, kind, worst,
        // worstRate, within}]}, {toleranceUnread: true} or {ratesUnread: true}.
        rankClocks(ratesText, tolerance, count, clockSource) {
            const e = this.exports;
            this.handOver(e.quarvel_chooser_rates_field, ratesText);
            this.handOver(e.quarvel_tolerance_field, tolerance);
            const code = e.quarvel_rank_clocks(count, clockSource);
            if (code === 100) return { toleranceUnread: true };
            if (code === 101) return { ratesUnread: true };
            return {
                clocks: this.lines(e.quarvel_clock_lines_text()).map(([clock, kind, worst, worstRate, within]) =>
                    ({ clock, kind, worst, worstRate, within: within === "1" })),
            };
        }

        // {baud} or {message}
        calculateBaudRate(fields, prescaler) {
            const e = this.exports;
            this.handOverFields(fields);
            if (e.quarvel_calculate_baud_rate(prescaler) !== 0) {
                return { message: this.textAt(e.quarvel_message_text()) };
            }
            return { baud: this.textAt(e.quarvel_baud_text()) };
        }
    }

    // ---- Drop-down combo box ----
    // An editable field with a list. Picking an item (click, or Enter in the open list, or the
    // arrow keys with the list closed) selects it, shows its text and tells onPick; typing into
    // the field leaves the list without a selection. Alt+Down or F4 opens and closes the list.

    class ComboBox {
        constructor(field, onPick) {
            this.field = field;
            this.button = field.parentElement.querySelector(".combo-button");
            this.list = byId(field.getAttribute("aria-controls"));
            this.items = [...this.list.querySelectorAll('[role="option"]')];
            this.onPick = onPick;
            this.selection = -1;
            this.active = -1;

            field.addEventListener("input", () => this.setSelection(-1));
            field.addEventListener("keydown", (event) => this.onKey(event));
            field.addEventListener("blur", () => this.close());
            this.button.addEventListener("mousedown", (event) => event.preventDefault());
            this.button.addEventListener("click", () => {
                this.field.focus();
                this.isOpen ? this.close() : this.open();
            });
            this.list.addEventListener("mousedown", (event) => event.preventDefault());
            for (const item of this.items) {
                item.addEventListener("click", () => this.pick(this.items.indexOf(item)));
                item.addEventListener("mousemove", () => this.setActive(this.items.indexOf(item)));
            }
        }

        get isOpen() {
            return !this.list.hidden;
        }

        // Selecting from the program: no notification, as a selection set by the form's own
        // start-up raises none.
        select(index) {
            this.setSelection(index);
            this.field.value = index >= 0 ? this.items[index].textContent : "";
        }

        pick(index) {
            this.select(index);
            this.close();
            this.onPick(index);
        }

        setSelection(index) {
            this.selection = index;
            this.items.forEach((item, i) => item.setAttribute("aria-selected", String(i === index)));
        }

        setActive(index) {
            this.active = index;
            this.items.forEach((item, i) => item.classList.toggle("active", i === index));
            if (index >= 0) {
                this.field.setAttribute("aria-activedescendant", this.items[index].id);
                this.items[index].scrollIntoView({ block: "nearest" });
            } else {
                this.field.removeAttribute("aria-activedescendant");
            }
        }

        open() {
            this.list.hidden = false;
            this.field.setAttribute("aria-expanded", "true");
            this.button.setAttribute("aria-expanded", "true");
            this.setActive(Math.max(this.selection, 0));
        }

        close() {
            if (!this.isOpen) return;
            this.list.hidden = true;
            this.field.setAttribute("aria-expanded", "false");
            this.button.setAttribute("aria-expanded", "false");
            this.setActive(-1);
        }

        onKey(event) {
            const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
            const last = this.items.length - 1;
            if (event.key === "F4" || (event.altKey && step !== undefined)) {
                if (this.isOpen) {
                    this.pick(this.active);
                } else {
                    this.open();
                }
            } else if (this.isOpen && step !== undefined) {
                this.setActive(Math.min(Math.max(this.active + step, 0), last));
            } else if (this.isOpen && event.key === "Enter") {
                this.pick(this.active);
            } else if (this.isOpen && event.key === "Escape") {
                this.close();
            } else if (step !== undefined) {
                const next = this.selection < 0 ? 0 : Math.min(Math.max(this.selection + step, 0), last);
                if (next !== this.selection) this.pick(next);
            } else {
                return;
            }
            event.preventDefault();
        }
    }

    // ---- The form ----

    // A function that runs once, after the event that asked for it and any others of the same
    // task, however often it was asked: the rates and the ranked clocks are worked out once for
    // a run of changes that a script makes at once, and still before the next event.
    function coalesced(work) {
        let pending = false;
        return () => {
            if (pending) return;
            pending = true;
            queueMicrotask(() => {
                pending = false;
                work();
            });
        };
    }

    class CalculatorForm {
        constructor(calculator) {
            this.calculator = calculator;
            this.clock = byId("clock");
            this.mmcrh = byId("mmcrh");
            this.baud = byId("baud");
            this.cdv = byId("cdv");
            this.bcr = byId("bcr");
            this.prescalers = [...document.querySelectorAll('input[name="prescaler"]')];
            this.mmcrhButton = byId("prescaler-mmcrh");
            this.clockSource = new ComboBox(byId("clock-source"), (index) => this.onPickClockSource(index));
            this.baudList = new ComboBox(byId("baud-list"), (index) => this.onPickBaudRate(index));
            this.errorBox = new ErrorBox();
            this.ratePanel = new RatePanel();
            this.tolerance = new ToleranceField(calculator, () => this.onToleranceChanged());
            this.bestPanel = new BestPanel(calculator, this.tolerance);
            this.ratesPanel = new RatesPanel(calculator, this.tolerance, this);
            this.chooser = new ClockChooser(calculator, this.tolerance, this);
            this.copyButtons = new CopyButtons(calculator, this.tolerance, this.bestPanel);
            this.pageState = new PageState(this);

            this.mmcrhButton.addEventListener("click", () => {
                this.mmcrh.disabled = !this.mmcrhButton.checked;
            });
            byId("calculate-cdv").addEventListener("click", () => this.onCalculateCdv());
            byId("calculate-baud-rate").addEventListener("click", () => this.onCalculateBaudRate());
            // What the panels beside the form show follows the fields they read.
            this.clock.addEventListener("input", () => this.ratesPanel.schedule());
            for (const field of [this.cdv, this.bcr]) {
                field.addEventListener("input", () => this.copyButtons.refresh());
            }
        }

        // The form's initial update: the lists' and buttons' defaults, the MMCRH field disabled,
        // the clock field the default source's preset. The other fields keep their texts.
        initialUpdate() {
            const defaults = this.calculator.defaults;
            this.clockSource.select(defaults.clockSource);
            this.baudList.select(defaults.baudIndex);
            for (const button of this.prescalers) button.checked = Number(button.value) === defaults.prescaler;
            this.mmcrh.disabled = true;
            this.clock.value = this.calculator.pickClockSource(defaults.clockSource) ?? "";
        }

        // The panels beside the form, shown for the first time.
        showPanels() {
            this.ratesPanel.refresh();
            this.chooser.refresh();
            this.copyButtons.refresh();
        }

        onPickClockSource(index) {
            const text = this.calculator.pickClockSource(index);
            if (text !== null) this.clock.value = text;
            this.ratesPanel.schedule();
        }

        onPickBaudRate(index) {
            const text = this.calculator.pickBaudRate(index);
            if (text !== null) this.baud.value = text;
        }

        onToleranceChanged() {
            this.bestPanel.run();
            this.ratesPanel.schedule();
            this.chooser.schedule();
            this.copyButtons.refresh();
            if (this.tolerance.valid) this.pageState.update();
        }

        // The first checked button in the form's order, -1 when none is.
        checkedPrescaler() {
            const checked = this.prescalers.find((button) => button.checked);
            return checked ? Number(checked.value) : -1;
        }

        fields() {
            return {
                clock: this.clock.value,
                baud: this.baud.value,
                baudList: this.baudList.field.value,
                mmcrh: this.mmcrh.value,
                cdv: this.cdv.value,
            };
        }

        onCalculateCdv() {
            const answer = this.calculator.calculateCdv(
                this.fields(), this.baudList.selection, this.checkedPrescaler(), this.clockSource.selection);
            if (answer.message !== undefined) {
                this.errorBox.show(answer.message);
                return;
            }
            this.cdv.value = answer.cdv;
            this.bcr.value = answer.bcr;
            this.ratePanel.show(answer.cdv, answer.rate);
            this.bestPanel.search(this.fields(), this.baudList.selection, this.clockSource.selection);
            this.copyButtons.refresh();
            this.pageState.update();
        }

        onCalculateBaudRate() {
            const answer = this.calculator.calculateBaudRate(this.fields(), this.checkedPrescaler());
            if (answer.message !== undefined) {
                this.errorBox.show(answer.message);
                return;
            }
            this.baud.value = answer.baud;
        }
    }

    // The modal box titled "ERROR" with the message and OK; focus goes back where it was.
    class ErrorBox {
        constructor() {
            this.dialog = byId("error-box");
            this.message = byId("error-message");
            this.returnFocus = null;
            byId("error-ok").addEventListener("click", () => this.dialog.close());
            this.dialog.addEventListener("close", () => this.returnFocus?.focus());
        }

        show(message) {
            this.returnFocus = document.activeElement;
            this.message.textContent = message;
            this.dialog.showModal();
            byId("error-ok").focus();
        }
    }

    // How close the last CDV comes to the wanted rate.
    class RatePanel {
        show(cdv, rate) {
            byId("rate-empty").hidden = true;
            byId("rate-details").hidden = false;
            byId("rate-cdv").textContent = cdv;
            byId("rate-wanted").textContent = rate.wanted;
            byId("rate-actual").textContent = rate.actual || "none, the divisor wraps to zero";
            byId("rate-error").textContent = rate.error || "none";
        }
    }

    // A text field whose problem is pointed out as it is typed, beside it.
    function flagField(field, problem, bad) {
        byId(problem).hidden = !bad;
        field.setAttribute("aria-invalid", String(bad));
    }

    // The tolerance that the search, the rates and the clock chooser mark "within" by, and that
    // the C snippets guard themselves by. A text that is no percentage of 0 or more is pointed
    // out as it is typed; the panels keep what they showed until it is one again.
    class ToleranceField {
        constructor(calculator, onChange) {
            this.calculator = calculator;
            this.field = byId("tolerance");
            this.field.value = calculator.panelDefaults.tolerance;
            this.valid = true;
            this.field.addEventListener("input", () => {
                this.check();
                onChange();
            });
        }

        get value() {
            return this.field.value;
        }

        set value(text) {
            this.field.value = text;
            this.check();
        }

        check() {
            this.valid = this.calculator.toleranceValid(this.field.value);
            flagField(this.field, "tolerance-problem", !this.valid);
        }
    }

    function cellRow(texts, className) {
        const row = document.createElement("tr");
        if (className) row.className = className;
        for (const text of texts) {
            const cell = document.createElement("td");
            cell.textContent = text;
            row.append(cell);
        }
        return row;
    }

    // The search for the closest divisor, run after each successful Calculate CDV on what it
    // read, and again on the same inputs when the tolerance changes.
    class BestPanel {
        constructor(calculator, tolerance) {
            this.calculator = calculator;
            this.tolerance = tolerance;
            this.inputs = null;
            this.hasCandidate = false;
        }

        search(fields, baudIndex, clockSource) {
            this.inputs = { fields, baudIndex, clockSource };
            this.run();
        }

        run() {
            if (this.inputs === null || !this.tolerance.valid) return;
            const { fields, baudIndex, clockSource } = this.inputs;
            const answer = this.calculator.searchDivisors(fields, baudIndex, clockSource, this.tolerance.value);
            if (answer.toleranceUnread) return;
            byId("best-empty").hidden = true;
            // The search reads only what a successful Calculate CDV read, so it cannot fail here;
            // a message would still be shown rather than lost.
            const candidates = answer.candidates ?? [];
            this.hasCandidate = candidates.length > 0;
            const notes = answer.message !== undefined ? [answer.message] : answer.notes;
            byId("best-table").hidden = candidates.length === 0;
            byId("best-rows").replaceChildren(...candidates.map((candidate, index) => {
                const marks = [];
                if (candidate.calculated) marks.push("calculated");
                if (candidate.within) marks.push("\u2713 within");
                return cellRow([candidate.prescaler, candidate.cdv, candidate.bcr, candidate.actual, candidate.error,
                    marks.join(" ")], index === 0 ? "closest" : "");
            }));
            const list = byId("best-notes");
            list.hidden = notes.length === 0;
            list.replaceChildren(...notes.map((note) => {
                const item = document.createElement("li");
                item.textContent = note;
                return item;
            }));
        }
    }

    // Every standard rate at the clock that the clock field holds, as the field's rule reads it,
    // with each rate's best divisor; it follows the field and the tolerance as they change.
    class RatesPanel {
        constructor(calculator, tolerance, form) {
            this.calculator = calculator;
            this.tolerance = tolerance;
            this.form = form;
            this.schedule = coalesced(() => this.refresh());
        }

        refresh() {
            if (!this.tolerance.valid) return;
            const answer = this.calculator.listRates(
                this.form.clock.value, this.tolerance.value, Math.max(this.form.clockSource.selection, 0));
            if (answer.toleranceUnread) return;
            byId("rates-clock").textContent = answer.clock;
            byId("rates-rows").replaceChildren(...answer.rates.map((rate) =>
                rate.prescaler === ""
                    ? cellRow([rate.rate, "none", "", "", "", ""])
                    : cellRow([rate.rate, rate.prescaler, rate.cdv, rate.actual, rate.error,
                        rate.within ? "\u2713" : ""], rate.within ? "" : "outside")));
        }
    }

    // The standard crystals ranked for the rates typed here; Use puts one into the clock field.
    class ClockChooser {
        static SHOWN = 8;

        constructor(calculator, tolerance, form) {
            this.calculator = calculator;
            this.tolerance = tolerance;
            this.form = form;
            this.rates = byId("chooser-rates");
            this.rates.value = calculator.chooserDefaults.rates;
            this.schedule = coalesced(() => this.refresh());
            this.rates.addEventListener("input", () => {
                this.schedule();
                form.pageState.update();
            });
        }

        refresh() {
            if (!this.tolerance.valid) return;
            // The chooser shows no BCR, so the clock source plays no part.
            const answer = this.calculator.rankClocks(this.rates.value, this.tolerance.value, ClockChooser.SHOWN, 0);
            flagField(this.rates, "chooser-rates-problem", answer.ratesUnread === true);
            if (answer.clocks === undefined) return;
            byId("clocks-rows").replaceChildren(...answer.clocks.map((clock) => {
                const row = cellRow([clock.clock, clock.kind, clock.worst || "none",
                    clock.within ? "\u2713" : ""], clock.within ? "" : "outside");
                const use = document.createElement("button");
                use.type = "button";
                use.textContent = "Use";
                use.setAttribute("aria-label", `Use ${clock.clock} Hz`);
                use.addEventListener("click", () => this.use(clock.clock));
                const cell = document.createElement("td");
                cell.append(use);
                row.append(cell);
                return row;
            }));
        }

        use(clock) {
            this.form.clock.value = clock;
            this.form.clock.dispatchEvent(new Event("input", { bubbles: true }));
            this.form.clock.focus();
        }
    }

    // Copy buttons put on the clipboard the text of the element that data-field names (a
    // field's text as it stands), or the C snippet that data-snippet names, named by the prefix
    // field and guarded by the tolerance. Each is enabled only while it has something to copy.
    // They report in the copy panel's status line, or in the one that data-status names.
    class CopyButtons {
        constructor(calculator, tolerance, bestPanel) {
            this.calculator = calculator;
            this.tolerance = tolerance;
            this.bestPanel = bestPanel;
            this.prefix = byId("snippet-name");
            this.prefix.value = calculator.panelDefaults.snippetName;
            this.prefix.addEventListener("input", () => this.refresh());
            this.fieldButtons = [...document.querySelectorAll("button[data-field]")];
            this.snippetButtons = [...document.querySelectorAll("button[data-snippet]")];
            for (const button of this.fieldButtons) {
                button.addEventListener("click", async () => {
                    const text = byId(button.dataset.field).value;
                    const name = button.textContent.replace(/^Copy /, "");
                    byId("copy-status").textContent = (await copyText(text))
                        ? `Copied ${name} ${text}`
                        : `Could not copy; select the ${name} field and copy it by hand.`;
                });
            }
            for (const button of this.snippetButtons) {
                button.addEventListener("click", async () => {
                    const line = byId(button.dataset.status ?? "copy-status");
                    const which = button.dataset.snippet;
                    const what = which === "best" ? "the C snippet of the best divisor" : "the C snippet of the CDV";
                    const answer = this.snippet(which);
                    if (answer.text === undefined) return;
                    line.textContent = (await copyText(answer.text)) ? `Copied ${what}` : `Could not copy ${what}.`;
                });
            }
        }

        snippet(which) {
            return this.calculator.snippet(which, this.prefix.value, this.tolerance.value);
        }

        // Enabled: a field's button while the field holds text; a snippet's while there is a
        // result to copy, the prefix is a C identifier and the tolerance a percentage.
        refresh() {
            for (const button of this.fieldButtons) button.disabled = byId(button.dataset.field).value === "";
            for (const button of this.snippetButtons) {
                button.disabled = !this.calculator.snippetReady(button.dataset.snippet, this.prefix.value,
                    this.tolerance.value);
            }
            flagField(this.prefix, "snippet-name-problem", !this.calculator.nameValid(this.prefix.value));
        }
    }

    // The calculation in the page's address, after "#", so that a link or a bookmark opens it
    // again, offline too: the clock source and the clock, the baud-list position and the baud
    // field, the prescaler button and the MMCRH field, the tolerance and the chooser's rates.
    // Written after each successful Calculate CDV; read when the page opens and when the
    // address changes, and then Calculate CDV runs on what it holds.
    class PageState {
        constructor(form) {
            this.form = form;
            // Written once for a run of changes, as the browser limits how often a page may
            // change its address.
            this.update = coalesced(() => this.write());
            window.addEventListener("hashchange", () => this.restore());
        }

        prescalerName(index) {
            return this.form.prescalers[index]?.id.replace(/^prescaler-/, "");
        }

        write() {
            if (!this.calculated) return;
            const form = this.form;
            const state = new URLSearchParams();
            state.set("source", String(form.clockSource.selection));
            state.set("clock", form.clock.value);
            state.set("baud", String(form.baudList.selection));
            if (form.baudList.selection < 0) state.set("list", form.baudList.field.value);
            state.set("rate", form.baud.value);
            state.set("prescaler", this.prescalerName(form.checkedPrescaler()) ?? "");
            state.set("mmcrh", form.mmcrh.value);
            if (form.tolerance.valid) state.set("tolerance", form.tolerance.value);
            state.set("rates", form.chooser.rates.value);
            this.written = "#" + state.toString();
            history.replaceState(null, "", this.written);
        }

        get calculated() {
            return !byId("rate-details").hidden;
        }

        // True when the address held a calculation, which then runs.
        restore() {
            if (location.hash === this.written) return false;
            const state = new URLSearchParams(location.hash.slice(1));
            if (!state.has("clock")) return false;
            const form = this.form;
            const index = (name, count) => {
                const value = Number(state.get(name));
                return Number.isInteger(value) && value >= -1 && value < count ? value : -1;
            };
            form.clockSource.select(index("source", form.clockSource.items.length));
            form.clock.value = state.get("clock");
            form.baudList.select(index("baud", form.baudList.items.length));
            if (form.baudList.selection < 0) form.baudList.field.value = state.get("list") ?? "";
            form.baud.value = state.get("rate") ?? "";
            const prescaler = byId("prescaler-" + (state.get("prescaler") ?? ""));
            for (const button of form.prescalers) button.checked = button === prescaler;
            form.mmcrh.value = state.get("mmcrh") ?? "";
            form.mmcrh.disabled = !form.mmcrhButton.checked;
            if (state.has("tolerance")) form.tolerance.value = state.get("tolerance");
            if (state.has("rates")) form.chooser.rates.value = state.get("rates");
            form.showPanels();
            form.onCalculateCdv();
            return true;
        }
    }

    async function copyText(text) {
        try {
            await navigator.clipboard.writeText(text);
            return true;
        } catch {
            // Without the asynchronous clipboard (an older browser, or no permission), the
            // selection of a scratch field is copied.
            const scratch = document.createElement("textarea");
            scratch.value = text;
            scratch.setAttribute("readonly", "");
            scratch.style.position = "fixed";
            scratch.style.opacity = "0";
            document.body.append(scratch);
            scratch.select();
            const copied = document.execCommand("copy");
            scratch.remove();
            return copied;
        }
    }

    async function start() {
        try {
            const form = new CalculatorForm(await loadCalculator());
            form.initialUpdate();
            form.showPanels();
            form.pageState.restore();
            byId("form-area").inert = false;
            performance.mark("quarvel-form-ready");
            document.documentElement.dataset.state = "ready";
        } catch (error) {
            const problem = byId("start-problem");
            problem.textContent = `The calculator could not start in this browser: ${error.message}`;
            problem.hidden = false;
            document.documentElement.dataset.state = "failed";
        }
    }

    start();
})();
