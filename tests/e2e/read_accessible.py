#!/usr/bin/python3
"""Reads the launcher's accessibility tree over AT-SPI, as a screen reader does, and checks what
it would say. Argument: the launcher's process id. Prints each problem; exits 1 on any."""
import sys
import time

import pyatspi

pid = int(sys.argv[1])


def find_app():
    # The application registers on the accessibility bus a little after its window maps.
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.1)
    return None


def walk(node, found):
    try:
        count = node.childCount
    except Exception:
        return
    for i in range(count):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        found.append(child)
        walk(child, found)


app = find_app()
if app is None:
    print("the launcher never appeared on the accessibility bus")
    sys.exit(1)

nodes = []
walk(app, nodes)
problems = []


def with_role(role):
    return [n for n in nodes if n.getRoleName() == role]


# Engine tools read as toggle buttons, the shown engine's as pressed.
buttons = [n.name for n in with_role("push button") + with_role("toggle button")]
for engine in ("Brannox", "Corvane", "Halvex", "Ruskel"):
    if buttons.count(engine) != 1:
        problems.append("engine tool %r: %d buttons of that name" % (engine, buttons.count(engine)))

fields = sorted(n.name for n in with_role("text"))
for name, pages in (("Game Data Path", 2), ("Mod[0] Path", 1)):
    if fields.count(name) != pages:
        problems.append("no text field named %r among %r" % (name, fields))

browse = sorted(n.description for n in nodes if n.getRoleName() == "push button" and n.name == "Browse")
for description in ("Choose the folder for Game Data Path", "Choose the folder for Mod[0] Path"):
    if description not in browse:
        problems.append("no Browse described %r among %r" % (description, browse))

# Containers GTK marks focusable are no Tab stop: a list's scrolled frame passes the focus to its
# rows view, which carries the name.
CONTAINERS = ("filler", "panel", "scroll pane")
for node in nodes:
    if node.getState().contains(pyatspi.STATE_FOCUSABLE) and node.getRoleName() not in CONTAINERS \
            and not node.name:
        problems.append("focusable %s without a name" % node.getRoleName())

for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
