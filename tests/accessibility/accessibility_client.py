"""The window program as a screen reader meets it, through the AT-SPI bus.

accessibility_client.py PROGRAM

Starts PROGRAM (the real window program) with Qt's accessibility on, finds it on the
bus as any assistive technology would, and checks what a client reads and does there:
the form's controls with their roles, names and label relations, the prescaler buttons
worked through their action, the menu items' names and keys and the toolbar's names.
Prints the form's tree as the client sees it. Exits 1 when a check fails.
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi

FORM_LABELS = {
    # label: (role of the field it names, text the field holds after both calculations)
    "Input Clock :": (pyatspi.ROLE_TEXT, "3686400"),
    "MMCRH value (HEX) :": (pyatspi.ROLE_TEXT, ""),
    "Fixed Baud Rate :": (pyatspi.ROLE_COMBO_BOX, None),
    "BCR value (HEX) :": (pyatspi.ROLE_TEXT, "10001"),
    "Baud Rate :": (pyatspi.ROLE_TEXT, "115200"),
    "CDV (HEX) :": (pyatspi.ROLE_TEXT, "1"),
}
PRESCALERS = ["x1", "x8", "x16", "x32", "Other MMCRH value"]
GROUP = "RCDV and TCDV (from MMCRH) :"
MENU_ITEMS = {
    # name: key binding ("" for none)
    "New": "Ctrl+N", "Open...": "Ctrl+O", "Save": "Ctrl+S", "Save As...": "",
    "Print...": "Ctrl+P", "Print Preview": "", "Print Setup...": "", "Exit": "",
    "Undo": "Ctrl+Z", "Cut": "Ctrl+X", "Copy": "Ctrl+C", "Paste": "Ctrl+V",
    "Toolbar": "", "Status Bar": "", "About Quarvel...": "",
}

failures = []


def check(condition, what):
    print(("ok     " if condition else "FAILED ") + what)
    if not condition:
        failures.append(what)
    return condition


def wait_for(predicate, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(0.1)
    return predicate()


def find_application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == name:
            return app
    return None


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def find(node, role, name=None):
    return [d for d in descendants(node)
            if d.getRole() == role and (name is None or d.name == name)]


def one(node, role, name):
    found = find(node, role, name)
    check(len(found) == 1, f"one {found[0].getRoleName() if found else role} "
          f"named {name!r} (found {len(found)})")
    return found[0] if found else None


def targets(node, relation):
    result = []
    for r in node.getRelationSet():
        if r.getRelationType() == relation:
            result += [r.getTarget(i) for i in range(r.getNTargets())]
    return result


def has_state(node, state):
    return node.getState().contains(state)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return None


def press(node):
    action = node.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    return action.doAction(names.index("Press")) if "Press" in names else False


def relations_text(node):
    parts = []
    for r in node.getRelationSet():
        kind = r.getRelationType().value_nick
        parts.append(f"{kind} " + ", ".join(
            f"{r.getTarget(i).getRoleName()} {r.getTarget(i).name!r}"
            for i in range(r.getNTargets())))
    return "; ".join(parts)


def print_tree(node, depth=0):
    extra = " [checked]" if has_state(node, pyatspi.STATE_CHECKED) else ""
    if node.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_COMBO_BOX) and not has_state(
            node, pyatspi.STATE_ENABLED):
        extra += " [disabled]"
    rel = relations_text(node)
    print("  " * depth + f"{node.getRoleName()} {node.name!r}{extra}" + (f"  ({rel})" if rel else ""))
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        return  # its list items are the list's, not the form's
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            print_tree(child, depth + 1)


def check_form(frame):
    group = one(frame, pyatspi.ROLE_PANEL, GROUP)
    form = group.parent if group else None
    buttons = {}
    for name in PRESCALERS:
        button = one(frame, pyatspi.ROLE_RADIO_BUTTON, name)
        buttons[name] = button
        if button is not None:
            check(button.parent is not None and button.parent.name == GROUP,
                  f"{name!r} belongs to the group {GROUP!r}")
    check(not find(frame, pyatspi.ROLE_CHECK_BOX, "x8"), "no prescaler is a check box")

    # Both calculations through their buttons' actions, so that every field holds a text
    # of its own. A push button's action clicks it a moment later, as Qt animates it.
    def some_field_holds(content):
        return lambda: any(text_of(t) == content for t in find(form, pyatspi.ROLE_TEXT)
                           if t.parent.getRole() != pyatspi.ROLE_COMBO_BOX)

    press(one(frame, pyatspi.ROLE_PUSH_BUTTON, "Calculate CDV"))
    check(wait_for(some_field_holds("10001")), "Calculate CDV wrote its results")
    press(one(frame, pyatspi.ROLE_PUSH_BUTTON, "Calculate Baud Rate"))
    check(wait_for(some_field_holds("115200")), "Calculate Baud Rate wrote its result")

    for label_text, (role, content) in FORM_LABELS.items():
        label = one(form, pyatspi.ROLE_LABEL, label_text)
        if label is None:
            continue
        fields = targets(label, pyatspi.RELATION_LABEL_FOR)
        if not check(len(fields) == 1 and fields[0].getRole() == role,
                     f"{label_text!r} is the label of one {role.value_nick if hasattr(role, 'value_nick') else role}"):
            continue
        field = fields[0]
        check(field.name == label_text, f"that field is named {label_text!r} (is {field.name!r})")
        check([t.name for t in targets(field, pyatspi.RELATION_LABELLED_BY)] == [label_text],
              f"the field {label_text!r} is labelled by its label")
        if content is not None:
            check(text_of(field) == content,
                  f"the field {label_text!r} holds {content!r} (holds {text_of(field)!r})")

    clock_lists = [c for c in find(form, pyatspi.ROLE_COMBO_BOX) if c.name != "Fixed Baud Rate :"]
    check(len(clock_lists) == 1 and clock_lists[0].name == "Clock source",
          "the clock-source list is named 'Clock source'")
    for combo in find(form, pyatspi.ROLE_COMBO_BOX):
        items = [i.name for i in find(combo, pyatspi.ROLE_LIST_ITEM)]
        check(combo.name not in items, f"the list {combo.name!r} is not named by an item")

    # The buttons' action is a click: one checked at a time, never none, and "Other
    # MMCRH value" enables the MMCRH field as the form's click handling does.
    mmcrh = next(iter(targets(one(form, pyatspi.ROLE_LABEL, "MMCRH value (HEX) :"),
                              pyatspi.RELATION_LABEL_FOR)), None)
    check(mmcrh is not None and not has_state(mmcrh, pyatspi.STATE_ENABLED),
          "the MMCRH field starts disabled")
    for name in ["x1", "x16", "x16", "Other MMCRH value", "x32", "x8", "x8"]:
        check(press(buttons[name]), f"the action of {name!r} runs")
        checked = [n for n, b in buttons.items() if has_state(b, pyatspi.STATE_CHECKED)]
        check(checked == [name], f"after {name!r} only {name!r} is checked (checked: {checked})")
        if name == "Other MMCRH value":
            check(mmcrh is not None and has_state(mmcrh, pyatspi.STATE_ENABLED),
                  "'Other MMCRH value' enabled the MMCRH field")
    return form


def check_menus_and_toolbar(frame):
    seen = {}
    for item in find(frame, pyatspi.ROLE_MENU_ITEM):
        check("\t" not in item.name, f"menu item {item.name!r} holds no key text")
        action = item.queryAction()
        seen[item.name] = action.getKeyBinding(0) if action.nActions > 0 else ""
    for name, key in MENU_ITEMS.items():
        check(seen.get(name) == key,
              f"menu item {name!r} has the key {key!r} (has {seen.get(name)!r})")

    bars = find(frame, pyatspi.ROLE_TOOL_BAR)
    check(len(bars) == 1 and bars[0].name == "Toolbar", "the toolbar is named 'Toolbar'")
    for bar in bars:
        for control in descendants(bar):
            if control.getRole() != pyatspi.ROLE_SEPARATOR:
                check(control.name != "", f"toolbar {control.getRoleName()} {control.name!r} "
                      "has a name")


def main():
    program = sys.argv[1]
    # Asking for the desktop starts the AT-SPI bus before the program looks for it.
    pyatspi.Registry.getDesktop(0)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", XDG_CONFIG_HOME=tempfile.mkdtemp())
    process = subprocess.Popen([program], env=env)
    try:
        app = wait_for(lambda: find_application("Quarvel"), 30)
        if not check(app is not None, "the program is on the accessibility bus"):
            return 1
        frame = wait_for(lambda: next(iter(find(app, pyatspi.ROLE_FRAME)), None))
        check(frame is not None and frame.name == "Untitled - Quarvel", "the main window")
        wait_for(lambda: find(frame, pyatspi.ROLE_PANEL, GROUP))
        form = check_form(frame)
        check_menus_and_toolbar(frame)
        print("\nThe form as a client sees it (role, name, relations):")
        if form is not None:
            print_tree(form)
        exit_item = one(frame, pyatspi.ROLE_MENU_ITEM, "Exit")
        if exit_item is not None:
            press(exit_item)
        check(wait_for(lambda: process.poll() is not None, 10), "Exit ends the program")
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()
    print(f"\n{len(failures)} failed" if failures else "\nall checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
