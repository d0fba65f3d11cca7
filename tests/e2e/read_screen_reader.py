#!/usr/bin/python3
"""What a screen reader reads from the running launcher over AT-SPI while real clicks and keys
(xdotool) drive it: labels, the shown engine and tab, the Tab order, the start-up focus, the Find
window, the status bar and the messages said as they appear. Arguments: the launcher's process id,
its window id, its folder and the folder holding the game data Find finds. Prints each problem;
exits 1 on any."""
import os
import shutil
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

pid = int(sys.argv[1])
window = sys.argv[2]
launcher_dir = sys.argv[3]
game_data = sys.argv[4]
problems = []

# What a screen reader is told to say whatever has the focus: a notification shown, by its name.
heard = []


def on_showing(event):
    # Orca 43 takes an object without states for one that has gone, and says nothing.
    try:
        if event.detail1 and event.source.getRoleName() == "notification" and \
                event.source.getState().contains(pyatspi.STATE_SHOWING):
            heard.append(event.source.name)
    except Exception:
        pass


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")


def pump(seconds):
    """Lets the events in for `seconds`, as time passes."""
    end = time.monotonic() + seconds
    while True:
        while GLib.MainContext.default().iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def heard_since(start, text, seconds=5.0):
    """Whether a notification said since heard[start] contains `text`, waiting up to `seconds`."""
    return wait_for(lambda: any(text in said for said in heard[start:]), seconds)


def problem(text):
    print(text, flush=True)
    problems.append(text)


def wait_for(condition, seconds=5.0):
    end = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > end:
            return value
        pump(0.1)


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


def focused_cell():
    """In a focused table, its focused cell, which a screen reader reads; else what focused() says."""
    node = focused()
    if node is not None and node.getRoleName() in ("table", "tree table"):
        cells = [c for c in children(node) if has(c, pyatspi.STATE_FOCUSED)]
        return cells[0] if cells else node
    return node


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
        pump(0.4)


def click(node):
    if node is None:
        problem("nothing there to click")
        return
    x, y = centre(node)
    xdotool("mousemove", str(x), str(y), "click", "1")
    pump(0.4)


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


def panel_name(node):
    """What a panel's name says it is: a tab, or the engine its page heading starts with
    ("Brannox - Daggerfall ...", the heading labelling the page)."""
    return node.name.split(" - ")[0]


def shown_panel(names):
    """The name among `names` of the panel on screen."""
    shown = [panel_name(n) for n in walk(frame(), True) if n.getRoleName() == "panel" and panel_name(n) in names]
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
    names = [panel_name(a) for a in ancestors(focus) if a.getRoleName() == "panel"]
    on_tool = focus is not None and focus.name == tab and has(focus, pyatspi.STATE_CHECKED)
    if not on_tool and not (engine in names and tab in names):
        problem("%s: the focus on %s, within panels %r, does not say %s %s" %
                (what, describe(focus), names, engine, tab))


# The start: the focus settles on the shown engine's tool.
xdotool("windowfocus", "--sync", window)
wait_for(lambda: tool_bar("Corvane tabs"), 10)  # every page is made while the launcher waits
pump(1)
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

# The arrows skip the greyed tools, and say them: Right from Corvane runs into Halvex and Ruskel.
key("Right")
passing = len(heard)
key("Right")
if not heard_since(passing, "Halvex is not available yet. Ruskel is not available yet."):
    problem("Right past Corvane said %r" % heard[passing:])
if focused() is None or focused().name != "Corvane":
    problem("Right past Corvane moved the focus to %s" % describe(focused()))
key("Left")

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

# A screen reader reads the loose texts (no relation, three words or more) of each named panel the
# focus enters: a text inside both a page and its tab would be read twice. The intro above the links
# is read once, as the first link's description.
for panel in [n for n in walk(frame()) if n.getRoleName() == "panel" and panel_name(n) in ENGINES]:
    for label in [n for n in walk(panel) if n.getRoleName() == "label"]:
        text = label.name or label.queryText().getText(0, -1)
        if label.getRelationSet() or len(text.split()) < 3:
            continue
        inside = [a.name for a in ancestors(label) if a.getRoleName() == "panel" and a.name]
        if len(inside) > 1:
            problem("%r would be read with each of the panels %r" % (text, inside))
website = [n for n in walk(frame()) if n.name == "Ostrel Engine Website"]
if not website or "use the links below" not in website[0].description:
    problem("the first link does not carry the intro: %r" % [n.description for n in website])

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
    searching = len(heard)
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
        focus = focused_cell()
        # On Cancel; the search in this small home may have ended already, and left it on the find.
        if focus is None or (focus.name not in ("Cancel", "Close") and focus.getRoleName() != "table cell"):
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
            # Said without a key pressed; then the focus is on the one find's row.
            # The list's instruction is its description, which a screen reader reads as the list takes
            # the focus: said again with the outcome, it was heard twice in a row.
            if not heard_since(searching, "The search has ended: 1 found."):
                problem("the outcome was not said: heard %r" % heard[searching:])
            elif any("Select a folder" in said for said in heard[searching:]):
                problem("the list's instruction was said besides its description: heard %r" % heard[searching:])
            focus = wait_for(lambda: (lambda f: f if f is not None and f.getRoleName() == "table cell" else None)(
                focused_cell()), 3)
            if focus is None or game_data not in focus.name or \
                    "Folders found" not in [a.name for a in ancestors(focus)]:
                problem("after the search the focus is on %s, not the find's row" % describe(focused_cell()))
            else:
                # Reading a row, a screen reader reads its cells' texts and no heading: each text
                # carries its heading ("not found" alone sounds like a failure).
                table = focus.parent.queryTable()
                row = table.getRowAtIndex(focus.getIndexInParent())
                cells = [table.getAccessibleAt(row, column) for column in range(table.nColumns)]
                texts = [c.queryText().getText(0, -1) for c in cells]
                if texts != ["Folder: " + game_data, "Fall.exe: not found"]:
                    problem("the find's row is read as %r" % texts)
        lists = [n for n in walk(dialog) if n.name == "Folders found"]
        if not lists or "Use Folder" not in lists[0].description:
            problem("nothing in the Find dialog mentions Use Folder: %r" % [n.description for n in lists])
        key("Escape")
        if not wait_for(lambda: all(w is None or w.name != "Find Game Data" or not has(w, pyatspi.STATE_SHOWING)
                                    for w in children(fresh())), 5):
            problem("Escape did not close the Find Game Data window")



def status_bar():
    bars = [n for n in walk(frame()) if n.getRoleName() == "status bar"]
    return bars[0] if len(bars) == 1 else None


# The status bar is read as one, with its text, as the engine shown changes.
key("ctrl+2")
bar = wait_for(lambda: (lambda b: b if b is not None and b.name == "Setup Corvane" else None)(status_bar()), 3)
if bar is None:
    problem("the status bar reads %s, not 'Setup Corvane'" % describe(status_bar()))
key("ctrl+1")
click(tool("Brannox tabs", "Game"))


def choose_by_keys(field, title, folder, said):
    """Browse for `field` clicked, `folder` chosen in the real chooser by keys: `said` is heard."""
    browse = [n for n in walk(frame(), True) if n.name == "Browse" and field in n.description]
    if len(browse) != 1:
        problem("Browse buttons for the %s on screen: %d" % (field, len(browse)))
        return
    click(browse[0])
    chooser = wait_for(lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % title.replace("[", "\\[")],
        capture_output=True, text=True).stdout.split(), 10)
    if not chooser:
        problem("no folder chooser %r" % title)
        return
    xdotool("windowfocus", "--sync", chooser[0])
    pump(0.5)
    xdotool("keydown", "ctrl+l")
    pump(0.2)
    xdotool("keyup", "l", "ctrl")
    xdotool("type", "--delay", "20", folder + "/")
    chosen = len(heard)
    xdotool("key", "--window", chooser[0], "Return")
    if not heard_since(chosen, said, 10):
        problem("the folder chosen for the %s was not said: heard %r" % (field, heard[chosen:]))


# A folder chosen in the real chooser by keys: its path and the data folder's new status are said.
# With a file gone the status has two problems, one of them a long path.
os.remove(os.path.join(game_data, "MIDI.BSA"))
choose_by_keys("Game Data Path", "Select the Daggerfall ARENA2 path", game_data,
               "Game Data Path: " + game_data + ". Data folder status: 2 problems:")
# The mod folder has no status; its path alone is said.
mods = os.path.dirname(game_data)
choose_by_keys("Mod[0] Path", "Select the Brannox Mod path", mods, "Mod[0] Path: " + mods)

# The status as the focus lands on it: a screen reader reads the line at the caret, and each
# problem whole, all of them, is that line, though the text wraps on screen.
for _ in range(12):
    if focused() is not None and focused().name == "Data folder status":
        break
    key("Tab")
status = focused()
if status is None or status.name != "Data folder status":
    problem("Tab never reached the data folder status: %s" % describe(status))
else:
    text = status.queryText()
    whole = text.getText(0, -1)
    rows = {text.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)[1] for i in range(text.characterCount)}
    if not whole.startswith("2 problems:") or len(rows) <= whole.count("\n") + 1:
        problem("the fixture's status is not two problems wrapped on screen: %r in %d rows" % (whole, len(rows)))
    for offset in (text.caretOffset, 0, text.characterCount - 1):
        line = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)[0]
        if line.rstrip("\n") != whole.rstrip("\n"):
            problem("the status is read as %r at offset %d, not whole: %r" % (line, offset, whole))


def read_on_entry(focus):
    """What a screen reader says before `focus` as the focus comes into the window from elsewhere (a
    dialog): the named panels around it, outermost first, each followed by its loose texts (no
    relation, three words or more, not inside a named panel within it)."""
    said = []
    for panel in reversed([a for a in ancestors(focus) if a.getRoleName() == "panel" and a.name]):
        said.append(panel.name)
        for label in walk(panel, True):
            text = label.name or label.queryText().getText(0, -1) if label.getRoleName() == "label" else ""
            if not text or label.getRelationSet() or len(text.split()) < 3:
                continue
            nearest = next(a for a in ancestors(label) if a.getRoleName() == "panel" and a.name)
            if nearest.name == panel.name:
                said.append(text)
    return said


# The About box reads by its title. Back from it, what is read before the focused control says the
# page and the tab once each: the page's heading names it.
key("F10", "Return")
about = wait_for(lambda: next((w for w in children(fresh()) if w is not None and
                               w.getRoleName() in ("alert", "dialog") and has(w, pyatspi.STATE_SHOWING)), None), 5)
if about is None or about.name != "About Ostrel Engine Launcher Launcher":
    problem("the About box reads as %s" % describe(about))
boxes = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name",
                        "^About Ostrel Engine Launcher Launcher$"], capture_output=True, text=True).stdout.split()
if boxes:
    xdotool("windowfocus", "--sync", boxes[0])
    key("Return")
xdotool("windowfocus", "--sync", window)
back = wait_for(focused, 3)
if back is None:
    problem("nothing has the focus back from the About box")
else:
    heard_before = read_on_entry(back)
    if heard_before != ["Brannox - Daggerfall Emulated, Enhanced and optionally Extended.", "Game"]:
        problem("back from the About box, %s is read after %r" % (describe(back), heard_before))

# Messages of the status bar that the user must know are said as they appear: the report copied,
# a failed save (the engine folder gone).
copied = len(heard)
key("F10", "Down", "Return")
if not heard_since(copied, "Launch details copied to the clipboard", 8):
    problem("Copy Launch Details' outcome was not said: heard %r" % heard[copied:])
shutil.rmtree(os.path.join(launcher_dir, "Brannox"))
god_mode = [n for n in walk(frame(), True) if n.name == "God Mode"]
failed = len(heard)
click(god_mode[0] if god_mode else None)
if not heard_since(failed, "Could not save Brannox/Brannox.set: "):
    problem("the failed save was not said: heard %r" % heard[failed:])
if status_bar() is None or not status_bar().name.startswith("Could not save Brannox/Brannox.set: "):
    problem("after a failed save the status bar reads %s" % describe(status_bar()))

sys.exit(1 if problems else 0)
