#!/usr/bin/python3
"""Writes the workbook fixtures of the tests, once; the files are kept.

    cd tests/data && /usr/bin/python3 make_workbooks.py

It needs Debian's python3-openpyxl and libreoffice-calc-nogui. openpyxl
writes the sources, as a script that exports grades does (formulas without
stored values); LibreOffice, headless, opens them and saves them as .xlsx,
.ods and .xls, as a teacher's spreadsheet program does (values stored,
shared strings, repeated rows).
"""
import os
import shutil
import subprocess
import tempfile
import zipfile

import openpyxl
from openpyxl.styles import Font

SOFFICE = ["soffice", "--headless", "--norestore"]


def class_sheet(ws):
    """The class, with a title merged over the header, a midterm column of
    percentages, a formula and a hidden row."""
    ws.append(["Class 7B"])
    ws.merge_cells("A1:F1")
    ws.append(["Name", "Midterm", "Final", "HW 1", "HW 2", "HW 3"])
    ws.append(["Ann Lee", 0.6, 70, 82, 75, 91])
    ws.append(["Bob Stone", 0.4, 55.5, 51, 48.5, "=D4-0.5"])
    ws.append(["Cleo Park", 0.88, 90, 95, None, None])
    ws.append(["Dan Ruiz", 0.58, 55, 40, 72, 75])
    ws.append(["Eve Moss", 0.525, 51, 50, None, 54])
    for row in range(3, 8):
        ws.cell(row=row, column=2).number_format = "0.0%"
    ws.row_dimensions[6].hidden = True
    ws["A2"].font = Font(bold=True)


def write_sources(folder):
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Grades"
    class_sheet(ws)
    other = wb.create_sheet("Last year")
    other.append(["Name", "Midterm", "Final", "HW 1"])
    other.append(["Old Timer", 10, 10, 10])
    wb.save(os.path.join(folder, "class.xlsx"))

    # A sheet whose grade is an error, and whose formula the script left
    # without a value.
    wb = openpyxl.Workbook()
    ws = wb.active
    ws.title = "Errors"
    ws.append(["Name", "Midterm", "Final", "HW 1"])
    ws.append(["Ann Lee", 60, "=1/0", 80])
    ws.append(["Bob Stone", 40, 50, "=B3+10"])
    wb.save(os.path.join(folder, "errors.xlsx"))

    # A workbook whose sheets' order differs from their parts' order in
    # the archive: "Second" is sheet2.xml, moved first.
    wb = openpyxl.Workbook()
    first = wb.active
    first.title = "First"
    first.append(["Name", "Midterm", "Final", "HW 1"])
    first.append(["Part One", 30, 30, 30])
    second = wb.create_sheet("Second")
    second.append(["Name", "Midterm", "Final", "HW 1"])
    second.append(["Moved First", 40, 40, 40])
    wb.move_sheet("Second", offset=-1)
    wb.save("moved-sheet.xlsx")


def convert(source, kind, target):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(SOFFICE + ["--convert-to", kind, "--outdir", out,
                                  source], check=True,
                       stdout=subprocess.DEVNULL)
        produced = os.path.join(
            out, os.path.splitext(os.path.basename(source))[0] + "." + kind)
        shutil.copy(produced, target)


def inline_strings():
    """A sheet written with inline strings, as some platforms' exports
    are: the class of a report, in the least a workbook needs."""
    rows = [("Name", "Midterm", "Final", "HW 1"), ("Ann Lee", 90, 90, 90),
            ("Bob Stone", 40, 50, 60)]
    cells = []
    for r, row in enumerate(rows, start=1):
        out = []
        for c, value in enumerate(row):
            ref = "ABCD"[c] + str(r)
            if isinstance(value, str):
                out.append(f'<c r="{ref}" t="inlineStr"><is><r><t>{value[:3]}'
                           f'</t></r><r><t>{value[3:]}</t></r></is></c>')
            else:
                out.append(f'<c r="{ref}"><v>{value}</v></c>')
        cells.append(f'<row r="{r}">{"".join(out)}</row>')
    ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    parts = {
        "[Content_Types].xml":
            '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats'
            '.org/package/2006/content-types"><Default Extension="rels" '
            'ContentType="application/vnd.openxmlformats-package.relationships'
            '+xml"/><Default Extension="xml" ContentType="application/xml"/>'
            '</Types>',
        "_rels/.rels":
            '<?xml version="1.0"?><Relationships xmlns="http://schemas.'
            'openxmlformats.org/package/2006/relationships"><Relationship '
            f'Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>',
        "xl/workbook.xml":
            f'<?xml version="1.0"?><workbook xmlns="{ns}" xmlns:r="{rel}">'
            '<sheets><sheet name="Export" sheetId="1" r:id="rId1"/></sheets>'
            '</workbook>',
        "xl/_rels/workbook.xml.rels":
            '<?xml version="1.0"?><Relationships xmlns="http://schemas.'
            'openxmlformats.org/package/2006/relationships"><Relationship '
            f'Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"'
            '/></Relationships>',
        "xl/worksheets/sheet1.xml":
            f'<?xml version="1.0"?><worksheet xmlns="{ns}"><sheetData>'
            f'{"".join(cells)}</sheetData></worksheet>',
    }
    with zipfile.ZipFile("inline-strings.xlsx", "w",
                         zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0)), text)


def main():
    with tempfile.TemporaryDirectory() as folder:
        write_sources(folder)
        source = os.path.join(folder, "class.xlsx")
        convert(source, "xlsx", "class.xlsx")
        convert(source, "ods", "class.ods")
        convert(source, "xls", "class.xls")
        shutil.copy(os.path.join(folder, "errors.xlsx"),
                    "errors-no-values.xlsx")
        convert(os.path.join(folder, "errors.xlsx"), "ods", "errors.ods")
        convert(os.path.join(folder, "errors.xlsx"), "xlsx", "errors.xlsx")
        # The example class, as a teacher's spreadsheet program saves it.
        csv = os.path.join(folder, "grades.csv")
        shutil.copy("../../examples/grades-comma.csv", csv)
        for kind, target in (("xlsx", "../../examples/grades.xlsx"),
                             ("ods", "../../examples/grades.ods"),
                             ("xls", "grades.xls")):
            subprocess.run(SOFFICE + ["--infilter=CSV:44,34,76,1",
                                      "--convert-to", kind, "--outdir",
                                      folder, csv], check=True,
                           stdout=subprocess.DEVNULL)
            shutil.copy(os.path.join(folder, "grades." + kind), target)
    inline_strings()


if __name__ == "__main__":
    main()
