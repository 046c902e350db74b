#!/usr/bin/env python3
"""Walks every showing object of the running program APP on the
accessibility bus (AT-SPI) and lists, one per line, each control a screen
reader would come to without a name. Exits 1 when there is one, 2 when
the program shows no control at all. Usage: accessible_names.py APP"""
import sys

import pyatspi

# What holds or lays out controls, or is part of one (a list's rows, a
# view's scroll bars, a splitter's handle, Qt's "unknown"): a screen reader
# reads the control itself, by its own name.
NOT_CONTROLS = {
    "application", "frame", "window", "filler", "panel", "split pane", "layered pane",
    "scroll pane", "viewport", "tool bar", "status bar", "menu bar", "popup menu",
    "separator", "unknown", "scroll bar", "list item", "table cell", "tree item",
}


def where(node):
    """The control and its containers, innermost first, for the message."""
    parts = []
    while node is not None and node.getRoleName() != "application":
        described = " (%s)" % node.description if node.description else ""
        parts.append("%s %r%s" % (node.getRoleName(), node.name, described))
        node = node.parent
    return " in ".join(parts)


def controls(node, depth=0):
    if node is None or depth > 40 or not node.getState().contains(pyatspi.STATE_SHOWING):
        return
    role = node.getRoleName()
    # A label with no name shows no text: there is nothing on it to read.
    if role not in NOT_CONTROLS and not (role == "label" and not node.name):
        yield node
    for child in node:
        yield from controls(child, depth + 1)


apps = [app for app in pyatspi.Registry.getDesktop(0) if app is not None]
app = next((app for app in apps if app.name == sys.argv[1]), None)
if app is None:
    sys.exit("no program %s on the accessibility bus, only: %s"
             % (sys.argv[1], ", ".join(app.name for app in apps)))
found = list(controls(app))
if not found:
    print("%s shows no control" % sys.argv[1])
    sys.exit(2)
nameless = [where(node) for node in found if not node.name.strip()]
for line in nameless:
    print("no name: " + line)
print("%d of %d showing controls have no name" % (len(nameless), len(found)))
sys.exit(1 if nameless else 0)
