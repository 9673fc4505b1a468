#!/usr/bin/python3
"""Reads an HTML file the way a browser does (html5lib, the WHATWG parsing
algorithm) and prints as JSON what the export tests look at: every parse
error, how many elements of each name there are, and the text of the
headings, paragraphs, table cells and pictures. <br> counts as a line break.
Usage: html5_check.py FILE"""

import json
import sys

import html5lib


def text_of(element):
    parts = [element.text or ""]
    for child in element:
        parts.append("\n" if child.tag == "br" else text_of(child))
        parts.append(child.tail or "")
    return "".join(parts)


def main():
    with open(sys.argv[1], "rb") as source:
        data = source.read()
    parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"), namespaceHTMLElements=False)
    document = parser.parse(data)
    counts = {}
    for element in document.iter():
        if isinstance(element.tag, str):
            counts[element.tag] = counts.get(element.tag, 0) + 1
    html = document if document.tag == "html" else document.find("html")
    result = {
        "errors": ["%d:%d %s %s" % (line, column, name, params) for (line, column), name, params in parser.errors],
        "encoding": parser.documentEncoding,
        "lang": html.get("lang") if html is not None else None,
        "counts": counts,
        "title": text_of(document.find(".//title")) if document.find(".//title") is not None else None,
        "h1": [text_of(e) for e in document.iter("h1")],
        "h2": [text_of(e) for e in document.iter("h2")],
        "h3": [text_of(e) for e in document.iter("h3")],
        "p": [text_of(e) for e in document.iter("p")],
        "tables": [[[text_of(cell) for cell in row if cell.tag in ("td", "th")] for row in table.iter("tr")]
                   for table in document.iter("table")],
        "images": [dict(e.attrib) for e in document.iter("img")],
        "style": "".join(text_of(e) for e in document.iter("style")),
    }
    json.dump(result, sys.stdout)


if __name__ == "__main__":
    main()
