#!/usr/bin/env python3
"""GTK 3 drag sources for the end-to-end tests of dropped files and pages.

  gtk_file_source.py chooser FOLDER PLACES   GTK's file chooser showing FOLDER:
                                             its own drag of files (text/uri-list)
  gtk_file_source.py offer TYPE DATA PLACES  a label that offers DATA as the MIME
                                             type TYPE and nothing else

Once all is on the screen, PLACES holds a line "NAME X Y" per thing to drag
(a file's name; "offer"): the point on the screen where a press starts its
drag. The places come from the widgets themselves, never from guesses."""
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

mode, what, places_file = sys.argv[1], sys.argv[2], sys.argv[-1]
window = Gtk.Window(title="kestrum-%s-source" % mode)
window.set_default_size(560, 360)
window.connect("destroy", Gtk.main_quit)


def write_places(places):
    with open(places_file + ".part", "w", encoding="utf-8") as out:
        for name, x, y in places:
            out.write("%s %d %d\n" % (name, x, y))
    os.replace(places_file + ".part", places_file)


def tree_views(widget):
    if isinstance(widget, Gtk.TreeView):
        yield widget
    if isinstance(widget, Gtk.Container):
        for child in widget.get_children():
            yield from tree_views(child)


def chooser_places(chooser):
    """Each listed file's row, in the middle of its name, on the screen."""
    for view in tree_views(chooser):
        model, window_of_rows = view.get_model(), view.get_bin_window()
        if model is None or window_of_rows is None or len(model) == 0:
            continue
        _, ox, oy = window_of_rows.get_origin()
        places = []
        for row in model:
            names = [v for v in row if isinstance(v, str) and v and "/" not in v]
            if not names:
                continue
            area = view.get_cell_area(row.path, view.get_column(0))
            places.append((names[0], ox + area.x + 40, oy + area.y + area.height // 2))
        if places:
            return places
    return []


if mode == "chooser":
    chooser = Gtk.FileChooserWidget(action=Gtk.FileChooserAction.OPEN)
    chooser.set_current_folder(what)
    window.add(chooser)

    def when_listed():
        places = chooser_places(chooser)
        if len(places) < 3:
            return True  # the folder is still being read
        write_places(places)
        return False

    GLib.timeout_add(300, when_listed)
else:
    box = Gtk.EventBox()
    box.add(Gtk.Label(label="Drag this " + what))
    box.drag_source_set(Gdk.ModifierType.BUTTON1_MASK, [Gtk.TargetEntry.new(what, 0, 0)],
                        Gdk.DragAction.COPY)
    box.connect("drag-data-get", lambda _w, _c, data, _i, _t: data.set(
        Gdk.Atom.intern(what, False), 8, sys.argv[3].encode("utf-8")))
    window.add(box)

    def when_shown():
        if box.get_window() is None or not box.get_window().is_viewable():
            return True
        origin = box.get_window().get_origin()
        allocation = box.get_allocation()
        write_places([("offer", origin[1] + allocation.width // 2,
                       origin[2] + allocation.height // 2)])
        return False

    GLib.timeout_add(300, when_shown)

window.show_all()
Gtk.main()
