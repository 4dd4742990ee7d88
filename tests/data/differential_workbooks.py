#!/usr/bin/python3
"""Writes random classes three times each, for the tests: as a CSV export
(class-N.csv), and as workbooks that openpyxl (class-N.xlsx) and odfpy
(class-N.ods) write, cell for cell the same.

    differential_workbooks.py FOLDER SEED COUNT

Numbers are stored as numbers in the workbooks and written by their
shortest decimal in the CSV; a percentage is a cell formatted as one in the
workbooks and written with % in the CSV.
"""
import csv
import os
import random
import sys
from decimal import Decimal

import openpyxl
from odf.opendocument import OpenDocumentSpreadsheet
from odf.style import Style
from odf.number import PercentageStyle, Number, Text as NumberText
from odf.table import Table, TableRow, TableCell
from odf.text import P

HEADERS = [
    ["Name", "Midterm", "Final", "HW 1", "HW 2", "HW 3"],
    ["Student", "Midterm Exam", "Final Exam", "Homework 1", "Homework 2"],
    ["Nachname", "Vorname", "Klausur", "Abschlussprüfung", "Hausaufgabe 1",
     "Hausaufgabe 2", "Summe"],
    ["Nom", "Prénom", "Partiel", "Examen final", "Devoir 1", "Moyenne"],
]
NAMES = ["Ann Lee", "Bob Stone", "Cleo Park", "Dan Ruiz", "Eve Moss",
         "Renée Roy", "Zoë Ågren", "O'Hara", "Ruiz, Dan", "Li Wei"]
TEXTS = ["abs", "-", "EX", "n/a", "x", "ninety"]
STATISTICS = ["Mean", "Median", "Std. Dev.", "Points Possible"]


class Cell:
    """A cell: a number, a percentage (its value as written with %), or
    text; None is empty."""

    def __init__(self, kind, value):
        self.kind = kind
        self.value = value

    def csv_text(self):
        if self.kind == "number":
            return repr(self.value) if self.value != int(self.value) else str(
                int(self.value))
        if self.kind == "percent":
            return f"{self.value}%"
        return self.value


def number(rng):
    choice = rng.random()
    if choice < 0.6:
        return float(rng.randint(0, 100))
    if choice < 0.85:
        return rng.randint(0, 1000) / 10
    if choice < 0.95:
        return float(rng.randint(-5, 120))
    return rng.randint(0, 100000) / 1000


def grade_cell(rng):
    choice = rng.random()
    if choice < 0.8:
        return Cell("number", number(rng))
    if choice < 0.87:
        return Cell("percent", Decimal(rng.randint(0, 1000)) / 10)
    if choice < 0.94:
        return None
    return Cell("text", rng.choice(TEXTS))


def make_class(rng):
    header = rng.choice(HEADERS)
    names = 2 if header[0] in ("Nachname", "Nom") else 1
    rows = [[Cell("text", h) for h in header]]
    for _ in range(rng.randint(1, 12)):
        if rng.random() < 0.08:
            row = [Cell("text", rng.choice(STATISTICS))]
            if names == 2:
                row.append(None)
        else:
            name = rng.choice(NAMES)
            row = [Cell("text", name)] if names == 1 else [
                Cell("text", name.split(" ")[-1]),
                Cell("text", name.split(" ")[0])]
        row += [grade_cell(rng) for _ in header[names:]]
        rows.append(row)
    return rows


def write_csv(rows, path):
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.writer(f, lineterminator="\n")
        for row in rows:
            w.writerow(["" if c is None else c.csv_text() for c in row])


def write_xlsx(rows, path):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Class"
    for r, row in enumerate(rows, start=1):
        for c, cell in enumerate(row, start=1):
            if cell is None:
                continue
            target = ws.cell(row=r, column=c)
            if cell.kind == "number":
                target.value = cell.value
            elif cell.kind == "percent":
                target.value = float(cell.value / 100)
                target.number_format = "0.0%"
            else:
                target.value = cell.value
                target.data_type = "s"
    wb.save(path)


def write_ods(rows, path):
    doc = OpenDocumentSpreadsheet()
    percent = PercentageStyle(name="percent")
    percent.addElement(Number(decimalplaces="1", minintegerdigits="1"))
    percent.addElement(NumberText(text="%"))
    doc.automaticstyles.addElement(percent)
    percent_cell = Style(name="pc", family="table-cell",
                         datastylename="percent")
    doc.automaticstyles.addElement(percent_cell)
    table = Table(name="Class")
    for row in rows:
        tr = TableRow()
        for cell in row:
            if cell is None:
                tr.addElement(TableCell())
            elif cell.kind == "number":
                tc = TableCell(valuetype="float", value=repr(cell.value))
                tc.addElement(P(text=repr(cell.value)))
                tr.addElement(tc)
            elif cell.kind == "percent":
                value = float(cell.value / 100)
                tc = TableCell(valuetype="percentage", value=repr(value),
                               stylename=percent_cell)
                tc.addElement(P(text=f"{cell.value}%"))
                tr.addElement(tc)
            else:
                tc = TableCell(valuetype="string")
                tc.addElement(P(text=cell.value))
                tr.addElement(tc)
        table.addElement(tr)
    doc.spreadsheet.addElement(table)
    doc.save(path)


def main(folder, seed, count):
    rng = random.Random(seed)
    for n in range(count):
        rows = make_class(rng)
        base = os.path.join(folder, f"class-{n}")
        write_csv(rows, base + ".csv")
        write_xlsx(rows, base + ".xlsx")
        write_ods(rows, base + ".ods")


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]))
