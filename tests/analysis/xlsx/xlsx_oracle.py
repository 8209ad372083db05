#!/usr/bin/python3
"""Writes workbooks with two independent writers and prints, as JSON, what openpyxl reads back.

Usage: xlsx_oracle.py FOLDER
Writes FOLDER/openpyxl.xlsx (inline strings, booleans, two sheets and a chart sheet),
FOLDER/xlsxwriter.xlsx (shared strings) and FOLDER/prefixed.xlsx (written by hand with x:
prefixes and relationships:id), then prints {file: [[sheet name, rows], ...]} where rows are
openpyxl's values_only rows with every cell as text: "" for no value, TRUE/FALSE for booleans.
"""
import json
import os
import sys
import zipfile

import openpyxl
import xlsxwriter
from openpyxl.chart import BarChart, Reference

folder = sys.argv[1]

TEXTS = ["plain", "caf\u00e9 \u20ac", "with  two blanks", " lead", "trail ", "<tag> & \"quotes\"", "\u4e2d\u6587"]


def write_openpyxl(path):
    book = openpyxl.Workbook()
    data = book.active
    data.title = "Data"
    data.append(["id", "name", "flag"])
    for i, text in enumerate(TEXTS):
        data.append([i, text, i % 2 == 0])
    data["F12"] = 123456789
    data["B20"] = "far down"
    other = book.create_sheet("Second \u00e4")
    other["C3"] = "only cell"
    chart_sheet = book.create_chartsheet("Chart")
    chart = BarChart()
    chart.add_data(Reference(data, min_col=1, min_row=2, max_row=4))
    chart_sheet.add_chart(chart)
    book.save(path)


def write_xlsxwriter(path):
    book = xlsxwriter.Workbook(path)
    sheet = book.add_worksheet("Shared")
    for row, text in enumerate(TEXTS):
        sheet.write_string(row, 0, text)
        sheet.write_number(row, 1, row * 10)
        sheet.write_string(row, 3, text.upper())
    sheet.write_string(10, 27, "AB11")
    book.add_worksheet("Empty")
    book.close()


def write_prefixed(path):
    main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
    pkg = "http://schemas.openxmlformats.org/package/2006/relationships"
    parts = {
        "[Content_Types].xml":
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>'
            '<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>'
            '<Override PartName="/xl/sharedStrings.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml"/>'
            '</Types>',
        "_rels/.rels":
            f'<Relationships xmlns="{pkg}"><Relationship Id="rId1" Type="{rel}/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml":
            f'<x:workbook xmlns:x="{main}" xmlns:relationships="{rel}"><x:sheets>'
            '<x:sheet name="Prefixed" sheetId="1" relationships:id="rId1"/></x:sheets></x:workbook>',
        "xl/_rels/workbook.xml.rels":
            f'<Relationships xmlns="{pkg}"><Relationship Id="rId1" Type="{rel}/worksheet" Target="worksheets/sheet1.xml"/>'
            f'<Relationship Id="rId2" Type="{rel}/sharedStrings" Target="sharedStrings.xml"/></Relationships>',
        "xl/sharedStrings.xml":
            f'<x:sst xmlns:x="{main}"><x:si><x:t>alpha</x:t></x:si><x:si><x:r><x:t>be</x:t></x:r><x:r><x:t>ta</x:t></x:r></x:si></x:sst>',
        "xl/worksheets/sheet1.xml":
            f'<x:worksheet xmlns:x="{main}"><x:sheetData>'
            '<x:row r="1"><x:c r="A1" t="s"><x:v>0</x:v></x:c><x:c r="B1"><x:v>42</x:v></x:c></x:row>'
            '<x:row r="3"><x:c r="B3" t="s"><x:v>1</x:v></x:c><x:c r="D3" t="inlineStr"><x:is><x:t>inline</x:t></x:is></x:c></x:row>'
            '</x:sheetData></x:worksheet>',
    }
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, text in parts.items():
            archive.writestr(name, text)


def as_text(value):
    if value is None:
        return ""
    if value is True:
        return "TRUE"
    if value is False:
        return "FALSE"
    return str(value)


def read_back(path):
    book = openpyxl.load_workbook(path)
    sheets = []
    for sheet in book.worksheets:  # chart sheets are not worksheets
        rows = [[as_text(v) for v in row] for row in sheet.iter_rows(values_only=True)]
        if sheet.max_row == 1 and sheet.max_column == 1 and sheet["A1"].value is None:
            rows = []
        sheets.append([sheet.title, rows])
    return sheets


writers = {"openpyxl.xlsx": write_openpyxl, "xlsxwriter.xlsx": write_xlsxwriter, "prefixed.xlsx": write_prefixed}
result = {}
for name, write in writers.items():
    path = os.path.join(folder, name)
    write(path)
    result[name] = read_back(path)
print(json.dumps(result))
