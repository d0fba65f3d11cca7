#!/usr/bin/python3
"""What a screen reader reads from the running launcher over AT-SPI while real clicks and keys
(xdotool) drive it: labels, the shown engine and tab, the Tab order, the start-up focus and the Find
window. Arguments: the launcher's process id and its window id. Prints each problem; exits 1 on
any."""
import subprocess
import sys
import time

import pyatspi

pid = int(sys.argv[1])
window = sys.argv[2]
problems = []


def problem(text):
    print(text, flush=True)
    problems.append(text)


def wait_for(condition, seconds=5.0):
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        time.sleep(0.1)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


app = wait_for(find_app, 10)
if app is None:
    print("the launcher never appeared on the accessibility bus")
    sys.exit(1)


def fresh():
    # States and names change under the cached copies; read them anew each time.
    app.clearCache()
    return app


def states(node):
    return node.getState()


def has(node, state):
    return states(node).contains(state)


def children(node):
    try:
        return [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:
        return []


def walk(node, showing_only=False):
    for child in children(node):
        if child is None or (showing_only and not has(child, pyatspi.STATE_SHOWING)):
            continue
        yield child
        yield from walk(child, showing_only)


def frame():
    for child in children(fresh()):
        if child is not None and child.name.startswith("Ostrel Engine Launcher"):
            return child
    return None


def focused():
    """The object holding the keyboard focus in the active window, or None."""
    for top in children(fresh()):
        if top is not None and has(top, pyatspi.STATE_ACTIVE):
            for node in walk(top, True):
                if has(node, pyatspi.STATE_FOCUSED):
                    return node
    return None


def ancestors(node):
    found = []
    while node is not None:
        node = node.parent
        if node is not None:
            found.append(node)
    return found


def describe(node):
    if node is None:
        return "(nothing)"
    return "%s %r" % (node.getRoleName(), node.name)


def centre(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x + box.width // 2, box.y + box.height // 2


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def key(*keys):
    for name in keys:
        xdotool("key", name)
        time.sleep(0.4)


def click(node):
    if node is None:
        problem("nothing there to click")
        return
    x, y = centre(node)
    xdotool("mousemove", str(x), str(y), "click", "1")
    time.sleep(0.4)


def tool_bar(name):
    for node in walk(frame()):
        if node.getRoleName() == "tool bar" and node.name == name:
            return node
    return None


def tools(bar):
    return [n for n in walk(bar) if n.getRoleName() in ("push button", "toggle button")]


def tool(bar_name, tool_name):
    bar = tool_bar(bar_name)
    for node in tools(bar) if bar is not None else []:
        if node.name == tool_name:
            return node
    return None


def shown_panel(names):
    """The name among `names` of the panel on screen."""
    shown = [n.name for n in walk(frame(), True) if n.getRoleName() == "panel" and n.name in names]
    return shown[0] if len(shown) == 1 else None


ENGINES = ["Brannox", "Corvane", "Halvex", "Ruskel"]
TABS = ["Game", "Graphics", "Sound", "Input"]


def current_state(engine, tab):
    """Problems with what the tools say is shown, against `engine` and `tab`; none when right."""
    found = []
    bar = tool_bar("Engines")
    if bar is None:
        return ["no tool bar named 'Engines'"]
    checked = [n.name for n in tools(bar) if has(n, pyatspi.STATE_CHECKED)]
    if checked != [engine]:
        found.append("engine tools checked %r, %s shown" % (checked, engine))
    tabs = tool_bar(engine + " tabs")
    if tabs is None:
        return found + ["no tool bar named %r" % (engine + " tabs")]
    checked = [n.name for n in tools(tabs) if has(n, pyatspi.STATE_CHECKED)]
    if checked != [tab]:
        found.append("%s tab tools checked %r, %s shown" % (engine, checked, tab))
    for node in tools(bar) + tools(tabs):
        if node.getRoleName() != "toggle button" or not has(node, pyatspi.STATE_CHECKABLE):
            found.append("tool %r is a %s, not a checkable toggle button" % (node.name, node.getRoleName()))
    if shown_panel(ENGINES) != engine or shown_panel(TABS) != tab:
        found.append("panels on screen: %r %r" % (shown_panel(ENGINES), shown_panel(TABS)))
    return found


def expect_shown(what, engine, tab, by_key):
    wait_for(lambda: not current_state(engine, tab), 3)
    for text in current_state(engine, tab):
        problem("%s: %s" % (what, text))
    if not by_key:
        return
    # Said on the switch: the focus is on the shown tool, or inside the named panels, which a
    # screen reader says as it enters them.
    focus = wait_for(focused, 2)
    names = [a.name for a in ancestors(focus) if a.getRoleName() == "panel"]
    on_tool = focus is not None and focus.name == tab and has(focus, pyatspi.STATE_CHECKED)
    if not on_tool and not (engine in names and tab in names):
        problem("%s: the focus on %s, within panels %r, does not say %s %s" %
                (what, describe(focus), names, engine, tab))


# The start: the focus settles on the shown engine's tool.
xdotool("windowfocus", "--sync", window)
wait_for(lambda: tool_bar("Corvane tabs"), 10)  # every page is made while the launcher waits
time.sleep(1)
focus = focused()
if focus is None or focus.name != "Brannox" or focus.getRoleName() != "toggle button":
    problem("at start-up the focus is on %s, not the Brannox tool" % describe(focus))

# Tool bars have names; the greyed engine tools are there to be read, as unavailable.
for name in ("Engines", "Brannox tabs", "Corvane tabs"):
    if tool_bar(name) is None:
        problem("no tool bar named %r" % name)
for name in ("Halvex", "Ruskel"):
    node = tool("Engines", name)
    if node is None or has(node, pyatspi.STATE_SENSITIVE) or has(node, pyatspi.STATE_ENABLED):
        problem("the %s tool is not read as unavailable: %s" % (name, describe(node)))

# A label names only its own control: a labelled-by relation points at text that is the control's
# name (a check box under a group heading has none). Every page and tab is made by now.
for node in walk(frame()):
    for relation in node.getRelationSet():
        if relation.getRelationType() != pyatspi.RELATION_LABELLED_BY:
            continue
        for i in range(relation.getNTargets()):
            label = relation.getTarget(i).name.rstrip().rstrip(":")
            if label != node.name:
                problem("%s is labelled by %r" % (describe(node), label))

# The current engine and tab, after pointer clicks and after each key.
expect_shown("at start-up", "Brannox", "Game", False)
click(tool("Engines", "Corvane"))
expect_shown("click on Corvane", "Corvane", "Game", False)
click(tool("Corvane tabs", "Graphics"))
expect_shown("click on Graphics", "Corvane", "Graphics", False)
click(tool("Engines", "Brannox"))
expect_shown("click on Brannox", "Brannox", "Game", False)
for keys, engine, tab in [
    (["ctrl+2"], "Corvane", "Graphics"),  # each page keeps its tab
    (["ctrl+Page_Up"], "Corvane", "Game"),
    (["ctrl+Page_Down"], "Corvane", "Graphics"),
    (["ctrl+Tab"], "Corvane", "Sound"),
    (["ctrl+shift+Tab"], "Corvane", "Graphics"),
    (["ctrl+3"], "Corvane", "Graphics"),  # Halvex cannot be chosen
    (["ctrl+1"], "Brannox", "Game"),
    (["shift+Tab", "Right", "Return"], "Brannox", "Graphics"),  # into the tab bar, on along it
    (["ctrl+Page_Down"], "Brannox", "Sound"),
]:
    key(*keys)
    expect_shown("keys %s" % " ".join(keys), engine, tab, True)

# Tab from the engine tools goes round in reading order: top to bottom, left to right.
LINKS = ["Ostrel Engine Website", "Download the latest version", "Visit the Ostrel Engine forums",
         "Visit the Ostrel Engine blog"]
ORDERS = [
    ("ctrl+1", "Game", ["Brannox", "Game"] + LINKS +
     ["Game Data Path", "Browse", "Find...", "Install...", "God Mode", "Enable Mod0", "Mod[0] Path", "Browse",
      "Data folder status", "Play"]),
    ("ctrl+1", "Graphics", ["Brannox", "Graphics", "Texture Filter", "VSync", "Bloom", "SmoothSky", "FakeBump",
                            "Fullscreen", "Emulate320x200", "Video Resolution", "Play"]),
    ("ctrl+1", "Sound", ["Brannox", "Sound", "Play"]),
    ("ctrl+2", "Game", ["Corvane", "Game"] + LINKS + ["Game Data Path", "Browse", "Find...",
                                                      "Data folder status", "Install...", "Play"]),
]
for engine_key, tab, expected in ORDERS:
    key(engine_key)
    engine = expected[0]
    click(tool(engine + " tabs", tab))
    key("shift+Tab")  # from the page's first control, or its tab tool, back to the engine tools
    while focused() is not None and focused().name != engine:
        key("shift+Tab")
        if len(problems) > 50:
            break
    stops = []
    for _ in range(40):
        key("Tab")
        node = focused()
        stops.append(node)
        if node is None or node.name == engine:
            break
    names = [n.name if n is not None else None for n in stops]
    names = names[-1:] + names[:-1]
    if names != expected:
        problem("Tab order on %s %s: %r" % (engine, tab, names))
    # Reading order, whatever the names: each stop below the one before, or beside it to the right.
    boxes = [n.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) for n in stops[:-1] if n is not None]
    for before, after in zip(boxes, boxes[1:]):
        if after.y < before.y - 10 or (abs(after.y - before.y) <= 10 and after.x <= before.x):
            problem("Tab on %s %s goes from (%d, %d) back to (%d, %d)" %
                    (engine, tab, before.x, before.y, after.x, after.y))

# The Find window: a dialog, its outcome in a focusable text, Escape closes it.
key("ctrl+1")
click(tool("Brannox tabs", "Game"))
find = [n for n in walk(frame(), True) if n.name == "Find..."]
if len(find) != 1:
    problem("Find... buttons on screen: %d" % len(find))
else:
    click(find[0])
    dialog = wait_for(lambda: next((w for w in children(fresh()) if w is not None and w.name == "Find Game Data"),
                                   None), 10)
    if dialog is None:
        problem("no Find Game Data window")
    else:
        # No window manager here to give the new window the focus, as a desktop's would.
        found = subprocess.run(["xdotool", "search", "--sync", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                                "^Find Game Data$"], capture_output=True, text=True).stdout.split()
        xdotool("windowfocus", "--sync", found[0])
        focus = focused()
        if focus is None or focus.name not in ("Cancel", "Close"):
            problem("the Find dialog opens with the focus on %s" % describe(focus))
        if dialog.getRoleName() != "dialog":
            problem("the Find Game Data window is a %s, not a dialog" % dialog.getRoleName())

        def outcome():
            for node in walk(dialog, True):
                if node.getRoleName() == "text":
                    text = node.queryText().getText(0, -1)
                    if text.startswith("The search has ended") or text.startswith("The search ran out"):
                        return node
            return None

        node = wait_for(outcome, 40)
        if node is None:
            problem("no text in the dialog says how the search ended")
        else:
            if not has(node, pyatspi.STATE_FOCUSABLE) or has(node, pyatspi.STATE_EDITABLE):
                problem("the outcome is not in a focusable read-only text: %s" % describe(node))
        lists = [n for n in walk(dialog) if n.name == "Folders found"]
        if not lists or "Use Folder" not in lists[0].description:
            problem("nothing in the Find dialog mentions Use Folder: %r" % [n.description for n in lists])
        key("Escape")
        if not wait_for(lambda: all(w is None or w.name != "Find Game Data" or not has(w, pyatspi.STATE_SHOWING)
                                    for w in children(fresh())), 5):
            problem("Escape did not close the Find Game Data window")

sys.exit(1 if problems else 0)
