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
        // candidate ("best"), named by the prefix: {text}, {badName: true} when the prefix is no
        // C identifier, or {none: true} before there is such a result.
        snippet(which, name) {
            const e = this.exports;
            this.handOver(e.quarvel_snippet_name_field, name);
            if (!e.quarvel_snippet_name_valid()) return { badName: true };
            const text = this.textAt(which === "best" ? e.quarvel_best_snippet_text() : e.quarvel_cdv_snippet_text());
            return text === null ? { none: true } : { text };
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
            this.bestPanel = new BestPanel(calculator);

            this.mmcrhButton.addEventListener("click", () => {
                this.mmcrh.disabled = !this.mmcrhButton.checked;
            });
            byId("calculate-cdv").addEventListener("click", () => this.onCalculateCdv());
            byId("calculate-baud-rate").addEventListener("click", () => this.onCalculateBaudRate());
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

        onPickClockSource(index) {
            const text = this.calculator.pickClockSource(index);
            if (text !== null) this.clock.value = text;
        }

        onPickBaudRate(index) {
            const text = this.calculator.pickBaudRate(index);
            if (text !== null) this.baud.value = text;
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

    // The search for the closest divisor, run after each successful Calculate CDV on what it
    // read, and again on the same inputs when the tolerance changes.
    class BestPanel {
        constructor(calculator) {
            this.calculator = calculator;
            this.tolerance = byId("tolerance");
            this.tolerance.value = calculator.panelDefaults.tolerance;
            this.inputs = null;
            this.tolerance.addEventListener("input", () => {
                if (this.inputs !== null) this.run();
            });
        }

        search(fields, baudIndex, clockSource) {
            this.inputs = { fields, baudIndex, clockSource };
            this.run();
        }

        run() {
            const { fields, baudIndex, clockSource } = this.inputs;
            const answer = this.calculator.searchDivisors(fields, baudIndex, clockSource, this.tolerance.value);
            const unread = answer.toleranceUnread === true;
            byId("tolerance-problem").hidden = !unread;
            this.tolerance.setAttribute("aria-invalid", String(unread));
            if (unread) return;
            byId("best-empty").hidden = true;
            // The search reads only what a successful Calculate CDV read, so it cannot fail here;
            // a message would still be shown rather than lost.
            const candidates = answer.candidates ?? [];
            const notes = answer.message !== undefined ? [answer.message] : answer.notes;
            byId("best-table").hidden = candidates.length === 0;
            byId("best-rows").replaceChildren(...candidates.map((candidate, index) => this.row(candidate, index)));
            const list = byId("best-notes");
            list.hidden = notes.length === 0;
            list.replaceChildren(...notes.map((note) => {
                const item = document.createElement("li");
                item.textContent = note;
                return item;
            }));
        }

        row(candidate, index) {
            const row = document.createElement("tr");
            if (index === 0) row.className = "closest";
            const marks = [];
            if (candidate.calculated) marks.push("calculated");
            if (candidate.within) marks.push("\u2713 within");
            for (const text of [candidate.prescaler, candidate.cdv, candidate.bcr, candidate.actual, candidate.error,
                marks.join(" ")]) {
                const cell = document.createElement("td");
                cell.textContent = text;
                row.append(cell);
            }
            return row;
        }
    }

    // Copy buttons put on the clipboard the text of the element that data-field names (a
    // field's text as it stands, or any other element's text), or the C snippet that
    // data-snippet names, named by the prefix field. They report in the copy panel's status line,
    // or in the one that data-status names.
    function wireCopyButtons(calculator) {
        const status = byId("copy-status");
        const prefix = byId("snippet-name");
        prefix.value = calculator.panelDefaults.snippetName;
        for (const button of document.querySelectorAll("button[data-field]")) {
            button.addEventListener("click", async () => {
                const source = byId(button.dataset.field);
                const text = "value" in source ? source.value : source.textContent;
                const name = button.textContent.replace(/^Copy /, "");
                if (text === "") {
                    status.textContent = `The ${name} field is empty.`;
                    return;
                }
                status.textContent = (await copyText(text))
                    ? `Copied ${name} ${text}`
                    : `Could not copy; select the ${name} field and copy it by hand.`;
            });
        }
        for (const button of document.querySelectorAll("button[data-snippet]")) {
            button.addEventListener("click", async () => {
                const line = byId(button.dataset.status ?? "copy-status");
                const which = button.dataset.snippet;
                const what = which === "best" ? "the C snippet of the best divisor" : "the C snippet of the CDV";
                const answer = calculator.snippet(which, prefix.value);
                if (answer.badName) {
                    line.textContent = "The C name prefix must be letters, digits and _, not starting with a digit.";
                } else if (answer.none) {
                    line.textContent = which === "best" ? "The search has no divisor to copy yet." : "No CDV calculated yet.";
                } else {
                    line.textContent = (await copyText(answer.text))
                        ? `Copied ${what}`
                        : `Could not copy ${what}.`;
                }
            });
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
            wireCopyButtons(form.calculator);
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
