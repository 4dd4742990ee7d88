#!/usr/bin/python3
"""Writes damaged and hostile workbooks into the folder named, for the
tests: each is a minimal .xlsx (or not one) with one fault.

    hostile_workbooks.py FOLDER
"""
import os
import sys
import warnings
import zipfile

NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG = "http://schemas.openxmlformats.org/package/2006/relationships"


def sheet_xml(rows_xml):
    return (f'<?xml version="1.0"?><worksheet xmlns="{NS}"><sheetData>'
            f'{rows_xml}</sheetData></worksheet>')


CLASS_ROWS = ('<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c>'
              '<c r="B1" t="inlineStr"><is><t>Midterm</t></is></c>'
              '<c r="C1" t="inlineStr"><is><t>Final</t></is></c>'
              '<c r="D1" t="inlineStr"><is><t>HW 1</t></is></c></row>'
              '<row r="2"><c r="A2" t="inlineStr"><is><t>Bob</t></is></c>'
              '<c r="B2"><v>40</v></c><c r="C2"><v>50</v></c>'
              '<c r="D2"><v>60</v></c></row>')


def parts(sheet=None, strings=None, workbook_extra=""):
    p = {
        "[Content_Types].xml":
            '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats'
            '.org/package/2006/content-types"/>',
        "_rels/.rels":
            f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship '
            f'Id="rId1" Type="{REL}/officeDocument" Target="xl/workbook.xml"/>'
            '</Relationships>',
        "xl/workbook.xml":
            f'<?xml version="1.0"?>{workbook_extra}<workbook xmlns="{NS}" '
            f'xmlns:r="{REL}"><sheets><sheet name="Grades" sheetId="1" '
            'r:id="rId1"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels":
            f'<?xml version="1.0"?><Relationships xmlns="{PKG}"><Relationship '
            f'Id="rId1" Type="{REL}/worksheet" Target="worksheets/sheet1.xml"'
            f'/><Relationship Id="rId2" Type="{REL}/sharedStrings" '
            'Target="sharedStrings.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": sheet if sheet else sheet_xml(CLASS_ROWS),
    }
    if strings is not None:
        p["xl/sharedStrings.xml"] = strings
    return p


def write_zip(path, entries):
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
            for name, data in entries:
                info = zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0))
                info.compress_type = zipfile.ZIP_DEFLATED
                z.writestr(info, data)


def encrypted_package():
    """An OLE2 compound file as a password-protected .xlsx is stored: two
    empty streams, EncryptionInfo and EncryptedPackage, and no workbook."""
    import struct
    end, free, fat_sector = 0xFFFFFFFE, 0xFFFFFFFF, 0xFFFFFFFD
    header = (b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + b"\0" * 16 +
              struct.pack("<HHHHH6sIIIIIIIII", 0x3E, 3, 0xFFFE, 9, 6, b"",
                          0, 1, 1, 0, 4096, end, 0, end, 0) +
              struct.pack("<I", 0) + struct.pack("<I", free) * 108)
    fat = struct.pack("<II", fat_sector, end) + struct.pack("<I", free) * 126

    def entry(name, kind, left, right, child):
        encoded = name.encode("utf-16-le") + b"\0\0"
        return (encoded.ljust(64, b"\0") +
                struct.pack("<HBBIII16sIQQIQ", len(encoded), kind, 1, left,
                            right, child, b"", 0, 0, 0, end, 0))

    directory = (entry("Root Entry", 5, free, free, 1) +
                 entry("EncryptionInfo", 2, free, 2, free) +
                 entry("EncryptedPackage", 2, free, free, free) +
                 b"\0" * 128)
    return header + fat + directory


def main(folder):
    def out(name):
        return os.path.join(folder, name)

    write_zip(out("plain.zip"), [("notes.txt", "hello\n")])
    docx = parts()
    docx["xl/workbook.xml"] = (
        '<?xml version="1.0"?><w:document xmlns:w="http://schemas.'
        'openxmlformats.org/wordprocessingml/2006/main"/>')
    write_zip(out("letter.docx"), docx.items())
    good = list(parts().items())
    write_zip(out("good.xlsx"), good)
    with open(out("good.xlsx"), "rb") as f:
        whole = f.read()
    with open(out("cut.xlsx"), "wb") as f:
        f.write(whole[: len(whole) // 2])
    write_zip(out("duplicate.xlsx"),
              good + [("xl/worksheets/sheet1.xml", sheet_xml(""))])
    # A sheet of 50 MB of blanks inflates far past 1,000-fold.
    bomb = sheet_xml(CLASS_ROWS).replace("<sheetData>",
                                         "<sheetData>" + " " * (50 << 20))
    write_zip(out("bomb.xlsx"), parts(sheet=bomb).items())
    laughs = ('<!DOCTYPE lol [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;'
              '&a;&a;&a;&a;&a;&a;&a;"><!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;'
              '&b;&b;">]>')
    write_zip(out("entities.xlsx"),
              parts(sheet=sheet_xml(CLASS_ROWS).replace(
                  '<?xml version="1.0"?>', '<?xml version="1.0"?>' + laughs)
                  .replace("<t>Bob</t>", "<t>&c;</t>")).items())
    external = ('<!DOCTYPE w [<!ENTITY x SYSTEM "file:///etc/passwd">]>')
    write_zip(out("external.xlsx"),
              parts(sheet=sheet_xml(CLASS_ROWS).replace(
                  '<?xml version="1.0"?>', '<?xml version="1.0"?>' + external)
                  .replace("<t>Bob</t>", "<t>&x;</t>")).items())
    long_cell = CLASS_ROWS.replace("<t>Bob</t>", "<t>" + "B" * (2 << 20) +
                                   "</t>")
    write_zip(out("long-cell.xlsx"),
              parts(sheet=sheet_xml(long_cell)).items())
    many = (f'<?xml version="1.0"?><sst xmlns="{NS}">' +
            "<si><t>s</t></si>" * 2000000 + "</sst>")
    write_zip(out("many-strings.xlsx"), parts(strings=many).items())
    past = CLASS_ROWS.replace('<c r="D2">', '<c r="XFE2">')
    write_zip(out("past-column.xlsx"), parts(sheet=sheet_xml(past)).items())
    past_row = CLASS_ROWS + '<row r="1048577"><c r="A1048577"><v>1</v></c></row>'
    write_zip(out("past-row.xlsx"), parts(sheet=sheet_xml(past_row)).items())
    huge = CLASS_ROWS.replace("<v>40</v>", "<v>1e999</v>")
    write_zip(out("huge-number.xlsx"), parts(sheet=sheet_xml(huge)).items())
    strict = parts()
    strict["xl/workbook.xml"] = strict["xl/workbook.xml"].replace(
        NS, "http://purl.oclc.org/ooxml/spreadsheetml/main")
    write_zip(out("strict.xlsx"), strict.items())
    # An .ods whose 16,384 repeated columns are empty, as spreadsheet
    # programs save them, and whose 2,000,000,000 repeated empty rows would
    # run past a sheet's last row if they were given one by one.
    table = ('<table:table table:name="Grades">'
             '<table:table-column table:number-columns-repeated="16384"/>'
             '<table:table-row>' +
             "".join(f'<table:table-cell office:value-type="string"><text:p>'
                     f'{t}</text:p></table:table-cell>'
                     for t in ("Name", "Midterm", "Final", "HW 1")) +
             '<table:table-cell table:number-columns-repeated="16380"/>'
             '</table:table-row><table:table-row>'
             '<table:table-cell office:value-type="string"><text:p>Bob'
             '</text:p></table:table-cell>' +
             "".join(f'<table:table-cell office:value-type="float" '
                     f'office:value="{v}"/>' for v in (40, 50, 60)) +
             '<table:table-cell table:number-columns-repeated="16380"/>'
             '</table:table-row><table:table-row '
             'table:number-rows-repeated="2000000000"><table:table-cell '
             'table:number-columns-repeated="16384"/></table:table-row>'
             '</table:table>')
    content = (
        '<?xml version="1.0"?><office:document-content xmlns:office="urn:'
        'oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:oasis'
        ':names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:oasis:names:'
        'tc:opendocument:xmlns:text:1.0"><office:body><office:spreadsheet>' +
        table + '</office:spreadsheet></office:body></office:document-content>')
    write_zip(out("repeated.ods"),
              [("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
               ("content.xml", content)])
    with open(out("protected.xlsx"), "wb") as f:
        f.write(encrypted_package())

    # Damage that a lenient reader would read as a good class, Bob's grades
    # under another's name or in another cell.
    strings = (f'<?xml version="1.0"?><sst xmlns="{NS}"><si><t>Ann</t></si>'
               '<si><t>Bob</t></si></sst>')
    for name, index in (("index-negative.xlsx", "-1"),
                        ("index-letters.xlsx", "1abc"),
                        ("index-space.xlsx", " 1")):
        rows = CLASS_ROWS.replace('<c r="A2" t="inlineStr"><is><t>Bob</t>'
                                  '</is></c>', f'<c r="A2" t="s"><v>{index}'
                                  '</v></c>')
        write_zip(out(name), parts(sheet=sheet_xml(rows),
                                   strings=strings).items())
    write_zip(out("two-values.xlsx"), parts(sheet=sheet_xml(
        CLASS_ROWS.replace("<v>40</v>", "<v>4</v><v>0</v>"))).items())
    write_zip(out("cell-twice.xlsx"), parts(sheet=sheet_xml(
        CLASS_ROWS.replace('<c r="D2"><v>60</v></c>',
                           '<c r="D2"><v>60</v></c><c r="C2"><v>90</v></c>')))
              .items())
    write_zip(out("row-twice.xlsx"), parts(sheet=sheet_xml(
        CLASS_ROWS + CLASS_ROWS[CLASS_ROWS.index('<row r="2">'):])).items())
    styled = parts(sheet=sheet_xml(CLASS_ROWS.replace(
        '<c r="B2">', '<c r="B2" s="7">')))
    styled["xl/styles.xml"] = (
        f'<?xml version="1.0"?><styleSheet xmlns="{NS}"><cellXfs count="2">'
        '<xf numFmtId="0"/><xf numFmtId="9"/></cellXfs></styleSheet>')
    styled["xl/_rels/workbook.xml.rels"] = styled[
        "xl/_rels/workbook.xml.rels"].replace(
            "</Relationships>", f'<Relationship Id="rId3" Type="{REL}/styles" '
            'Target="styles.xml"/></Relationships>')
    write_zip(out("style-past.xlsx"), styled.items())
    styled["xl/worksheets/sheet1.xml"] = styled[
        "xl/worksheets/sheet1.xml"].replace('s="7"', 's="-1"')
    write_zip(out("style-negative.xlsx"), styled.items())
    # Many formats and styles, each looked up rather than searched.
    styled["xl/styles.xml"] = (
        f'<?xml version="1.0"?><styleSheet xmlns="{NS}"><numFmts>' +
        "".join(f'<numFmt numFmtId="{164 + i}" formatCode="0.{i % 7}"/>'
                for i in range(400000)) + '</numFmts><cellXfs>' +
        "".join(f'<xf numFmtId="{164 + i}"/>' for i in range(400000)) +
        '</cellXfs></styleSheet>')
    styled["xl/worksheets/sheet1.xml"] = sheet_xml(CLASS_ROWS.replace(
        '<c r="B2">', '<c r="B2" s="399999">'))
    write_zip(out("many-styles.xlsx"), styled.items())
    itself = parts()
    itself["xl/_rels/workbook.xml.rels"] = itself[
        "xl/_rels/workbook.xml.rels"].replace('Target="worksheets/sheet1.xml"',
                                              'Target="workbook.xml"')
    write_zip(out("sheet-is-workbook.xlsx"), itself.items())
    write_zip(out("names-in-two-cases.xlsx"),
              good + [("XL/worksheets/sheet1.xml", sheet_xml(""))])

    # Small files that stand for far more than a class: one 1 MiB shared
    # string in 16,384 cells of a row.
    big = "x" * (1 << 20)
    amplified = (CLASS_ROWS + '<row r="3">' +
                 "".join(f'<c t="s"><v>0</v></c>' for _ in range(16384)) +
                 '</row>')
    write_zip(out("amplified-strings.xlsx"), parts(
        sheet=sheet_xml(amplified),
        strings=f'<?xml version="1.0"?><sst xmlns="{NS}"><si><t>{big}</t>'
                '</si></sst>').items())

    def ods(rows_xml, name):
        content = (
            '<?xml version="1.0"?><office:document-content xmlns:office="urn:'
            'oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:table="urn:'
            'oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:text="urn:'
            'oasis:names:tc:opendocument:xmlns:text:1.0"><office:body>'
            '<office:spreadsheet><table:table table:name="Grades">' +
            rows_xml + '</table:table></office:spreadsheet></office:body>'
            '</office:document-content>')
        write_zip(out(name),
                  [("mimetype", "application/vnd.oasis.opendocument."
                                "spreadsheet"), ("content.xml", content)])

    def cell(text):
        return (f'<table:table-cell office:value-type="string"><text:p>{text}'
                '</text:p></table:table-cell>')

    header = ('<table:table-row>' + "".join(
        cell(t) for t in ("Name", "Midterm", "Final", "HW 1")) +
        '</table:table-row>')
    # Two rows of 9 MiB of text each (nine cells of 1 MiB): within the
    # bound of a row, though not of two rows together.
    notes = "".join(cell(f"Note {i}") for i in range(1, 10))
    ods('<table:table-row>' + "".join(
        cell(t) for t in ("Name", "Midterm", "Final", "HW 1")) + notes +
        '</table:table-row>' + "".join(
            '<table:table-row>' + cell(name) +
            '<table:table-cell office:value-type="float" office:value="40" '
            'table:number-columns-repeated="3"/>' +
            cell("n" * (1 << 20)) * 9 + '</table:table-row>'
            for name in ("Ann", "Bob")), "long-rows.ods")
    # A row of 16,383 numbers repeated 1,048,575 times.
    ods(header + '<table:table-row table:number-rows-repeated="1048575">' +
        cell("Bob") + '<table:table-cell office:value-type="float" '
        'office:value="40" table:number-columns-repeated="16383"/>'
        '</table:table-row>', "repeats-multiplied.ods")
    # Four empty rows repeated 2^62 - 1 times each would bring the row
    # number round to 0, and the student after them into the sheet.
    ods(header + '<table:table-row table:number-rows-repeated="'
        f'{2 ** 62 - 1}"><table:table-cell/></table:table-row>' * 4 +
        '<table:table-row>' + cell("Ann") +
        '<table:table-cell office:value-type="float" office:value="10" '
        'table:number-columns-repeated="3"/></table:table-row>',
        "rows-wrapped.ods")
    # A 64 KiB text cell repeated 16,000 times in the header.
    ods('<table:table-row>' + cell("Name") + cell("M") + cell("F") +
        '<table:table-cell office:value-type="string" '
        'table:number-columns-repeated="16000"><text:p>' + "h" * 65536 +
        '</text:p></table:table-cell></table:table-row>',
        "repeated-text.ods")

    # A workbook of no sheet, and one whose part names are long.
    none = parts()
    none["xl/workbook.xml"] = (f'<?xml version="1.0"?><workbook xmlns="{NS}">'
                               '<sheets/></workbook>')
    write_zip(out("no-sheet.xlsx"), none.items())
    long_name = parts()
    target = "worksheets/" + "s" * 150 + ".xml"
    long_name["xl/_rels/workbook.xml.rels"] = long_name[
        "xl/_rels/workbook.xml.rels"].replace("worksheets/sheet1.xml", target)
    del long_name["xl/worksheets/sheet1.xml"]
    long_name["xl/" + target] = sheet_xml(CLASS_ROWS).replace("</row>", "", 1)
    write_zip(out("long-part-name.xlsx"), long_name.items())

    # A cell whose attribute holds 64 MiB, which expat would scan again
    # with every piece it is given.
    with zipfile.ZipFile(out("long-attribute.xlsx"), "w") as z:
        for name, data in parts().items():
            info = zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            if name != "xl/worksheets/sheet1.xml":
                z.writestr(info, data)
                continue
            head, tail = sheet_xml(CLASS_ROWS).split('<c r="B2">')
            with z.open(info, "w", force_zip64=True) as part:
                part.write((head + '<c r="B2" x="').encode())
                for _ in range(1024):
                    part.write(b"a" * 65536)
                part.write(('">' + tail).encode())

    # One part of 400 MiB that serves as the workbook, its styles, its
    # strings and its sheet: each read alone is within bounds, not all of
    # them. Spaces with a few random bytes now and then, which deflate
    # shrinks some 120-fold, written in pieces.
    one = parts()
    rels = (f'<?xml version="1.0"?><Relationships xmlns="{PKG}">' +
            "".join(f'<Relationship Id="rId{i}" Type="{REL}/{kind}" '
                    'Target="workbook.xml"/>'
                    for i, kind in ((1, "worksheet"), (2, "sharedStrings"),
                                    (3, "styles"))) + '</Relationships>')
    one["xl/_rels/workbook.xml.rels"] = rels
    del one["xl/worksheets/sheet1.xml"]
    with zipfile.ZipFile(out("one-part-for-all.xlsx"), "w") as z:
        for name, data in one.items():
            if name == "xl/workbook.xml":
                continue
            info = zipfile.ZipInfo(name, (2026, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            z.writestr(info, data)
        info = zipfile.ZipInfo("xl/workbook.xml", (2026, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        head, tail = one["xl/workbook.xml"].split("<sheets>")
        with z.open(info, "w", force_zip64=True) as part:
            part.write((head + "<sheets>").encode())
            piece = " " * 65536
            for _ in range(6400):
                part.write((piece + os.urandom(32).hex()).encode())
            part.write(tail.encode())

    # An .xls whose dates lie some 1.5 million years ahead: FreeXL walks to
    # each day by day.
    import xlwt
    book = xlwt.Workbook()
    sheet = book.add_sheet("Grades")
    for column, label in enumerate(("Name", "Midterm", "Final", "HW 1")):
        sheet.write(0, column, label)
    date = xlwt.easyxf(num_format_str="yyyy-mm-dd")
    for row in range(1, 200):
        sheet.write(row, 0, f"S{row}")
        for column in range(1, 4):
            sheet.write(row, column, 2 ** 29, date)
    book.save(out("far-dates.xls"))


if __name__ == "__main__":
    main(sys.argv[1])
