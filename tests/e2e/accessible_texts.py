#!/usr/bin/env python3
"""Prints the name and text of every accessible object of the running
program named APP (AT-SPI), one per line: what a screen reader would read
of its windows. Usage: accessible_texts.py APP"""
import sys

import pyatspi


def texts(node, depth=0):
    if depth > 40:
        return
    if node.name:
        yield node.name
    try:
        text = node.queryText()
        content = text.getText(0, -1)
        if content:
            yield content
    except NotImplementedError:
        pass
    for child in node:
        if child is not None:
            yield from texts(child, depth + 1)


apps = [app for app in pyatspi.Registry.getDesktop(0) if app is not None]
for app in apps:
    if app.name == sys.argv[1]:
        for line in texts(app):
            print(line.replace("\n", " "))
        break
else:
    sys.exit("no program %s on the accessibility bus, only: %s"
             % (sys.argv[1], ", ".join(app.name for app in apps)))
