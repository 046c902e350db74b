#!/usr/bin/env python3
"""Fills every translation of a .ts file with its source text turned into
Traditional Chinese by OpenCC, then applies the reviewed corrections.

traditional.py FILE.ts OPENCC_CONFIG FIXES LANGUAGE

FIXES holds lines "LANGUAGE<tab>OpenCC's text<tab>the right text" ("*" for
every language); each replaces a text inside a translation. A fourth field
limits the line to the messages of that disambiguation. Lines starting
with "#" are comments.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

SEPARATOR = "\n\u2063\u2063\n"  # a line OpenCC passes through untouched


def convert(texts, config):
    joined = SEPARATOR.join(texts)
    done = subprocess.run(["opencc", "-c", config], input=joined.encode(),
                          stdout=subprocess.PIPE, check=True).stdout.decode()
    parts = done.split(SEPARATOR)
    if len(parts) != len(texts):
        sys.exit("OpenCC changed the separator: nothing written")
    return parts


def text_of(element):
    """The element's text with the characters lupdate writes as <byte>."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value")[1:], 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def set_text(element, text):
    """The element's text, its control characters as <byte> elements: an
    XML reader would turn a carriage return written as it is into a line
    feed."""
    for child in list(element):
        element.remove(child)
    element.text = ""
    last = None
    for c in text:
        if ord(c) < 0x20 and c not in "\n\t":
            last = ET.SubElement(element, "byte", value="x%x" % ord(c))
            last.tail = ""
        elif last is None:
            element.text += c
        else:
            last.tail += c


def fixes(path, language):
    pairs = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            which, wrong, right, *case = line.split("\t")
            if which in ("*", language):
                pairs.append((wrong, right, case[0] if case else None))
    return pairs


def main():
    ts, config, fixes_path, language = sys.argv[1:5]
    tree = ET.parse(ts)
    messages = tree.getroot().iter("message")
    messages = [m for m in messages]
    sources = [text_of(m.find("source")) for m in messages]
    corrections = fixes(fixes_path, language)
    for message, text in zip(messages, convert(sources, config)):
        comment = message.find("comment")
        case = comment.text if comment is not None else None
        for wrong, right, only in corrections:
            if only is None or only == case:
                text = text.replace(wrong, right)
        translation = message.find("translation")
        if message.get("numerus") == "yes":
            # Chinese has the one form for every count.
            for form in list(translation):
                translation.remove(form)
            translation.text = None
            set_text(ET.SubElement(translation, "numerusform"), text)
        else:
            set_text(translation, text)
        translation.attrib.pop("type", None)
    tree.write(ts, encoding="utf-8", xml_declaration=True)


main()
