#!/usr/bin/env python3
"""Prints the screen centre "X Y" of the first showing accessible object of
the running program APP whose name is NAME (AT-SPI), so a test clicks a
control wherever the layout put it; with WINDOW, only in the window of
that name. Waits up to 10 s for it to appear.
Usage: accessible_place.py APP NAME [WINDOW]"""
import re
import sys
import time

import pyatspi


def bare(caption):
    """A caption without its keyboard mnemonic: "类别(&C)" and "&File" name
    the same control as "类别" and "File"."""
    return re.sub(r"\(&?\w\)$", "", caption).replace("&", "")


def showing(node, name, depth=0):
    if depth > 40 or node is None:
        return None
    if bare(node.name) == name and node.getState().contains(pyatspi.STATE_SHOWING):
        return node
    for child in node:
        found = showing(child, name, depth + 1)
        if found:
            return found
    return None


def find(app_name, name, window):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == app_name:
            for top in app:
                if top is not None and window in (None, bare(top.name)):
                    found = showing(top, name)
                    if found:
                        return found
    return None


app_name, name = sys.argv[1], sys.argv[2]
window = sys.argv[3] if len(sys.argv) > 3 else None
for _ in range(50):
    node = find(app_name, name, window)
    if node:
        box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(box.x + box.width // 2, box.y + box.height // 2)
        break
    time.sleep(0.2)
else:
    sys.exit("no showing object named %r in %s" % (name, app_name))
