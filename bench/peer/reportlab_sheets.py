#!/usr/bin/python3
"""The peer quillet-print is measured against: the same sheets drawn with
ReportLab in Python. It reads the drawing operations quillet-sheet-ops wrote
(the same texts at the same places and sizes, the same lines, boxes and
dotted pens, in millimetres from the printable corner), draws them with the
same font embedded as a subset, and writes the PDF.

Usage: reportlab_sheets.py SHEETS.json FONT.ttf OUT.pdf

Vertical text is drawn a character at a time, upright in the turned sheet,
one em apart, which is the work a vertical column takes without a shaper.
"""
import json
import sys

from reportlab.lib.units import mm
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

ORIGIN_MM = 100 * 25.4 / 600  # the printable corner, as quillet-print places it
PEN_MM = 25.4 / 600           # one dot of a 600-dpi printer


def colour(value):
    return ((value >> 16) & 255) / 255, ((value >> 8) & 255) / 255, (value & 255) / 255


def main(ops_path, font_path, out_path):
    with open(ops_path, encoding="utf-8") as f:
        sheets = json.load(f)
    pdfmetrics.registerFont(TTFont("Sheet", font_path))
    first = sheets["pages"][0]
    c = canvas.Canvas(out_path, pagesize=(first["width"] * mm, first["height"] * mm))
    c.setTitle(sheets["title"])
    for page in sheets["pages"]:
        width, height = page["width"] * mm, page["height"] * mm
        c.setPageSize((width, height))
        # Millimetres from the printable corner, y down, as the sheets are drawn.
        c.translate(ORIGIN_MM * mm, height - ORIGIN_MM * mm)
        c.scale(mm, -mm)
        for op in page["ops"]:
            if "text" in op:
                em = op["size"] * 25.4 / 72
                c.setFillColorRGB(*colour(int(op["color"])))
                c.setFont("Sheet", em)
                x = op["x"]
                for ch in op["text"]:
                    # Upright in the column when the sheet is turned clockwise.
                    c.saveState()
                    c.translate(x, op["y"] + em)
                    c.rotate(-90)
                    c.scale(1, -1)
                    c.drawString(0.1 * em, 0.12 * em, ch)
                    c.restoreState()
                    x += em
            else:
                w = max(op["width"], 0) * PEN_MM
                c.setStrokeColorRGB(*colour(int(op["color"])))
                c.setLineWidth(w)
                if op["dotted"]:
                    c.setDash([w, 2 * w], 0)
                    c.setLineCap(0)
                else:
                    c.setDash([], 0)
                    c.setLineCap(2)
                if op["box"]:
                    x, y = min(op["x1"], op["x2"]), min(op["y1"], op["y2"])
                    c.rect(x, y, abs(op["x2"] - op["x1"]), abs(op["y2"] - op["y1"]), stroke=1, fill=0)
                else:
                    c.line(op["x1"], op["y1"], op["x2"], op["y2"])
        c.showPage()
    c.save()


if __name__ == "__main__":
    main(*sys.argv[1:4])
