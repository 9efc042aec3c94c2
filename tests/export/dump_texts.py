#!/usr/bin/python3
"""Every text of DXF and XLSX files as a reader that shares nothing with the
writer finds it, as one JSON object of a list per file: a DXF's TEXT
entities and dimension texts (CAD's \\U+XXXX escapes decoded), a workbook's
sheet names and the strings of its cells. A file that does not load prints
the reason and exits 1.

Usage: dump_texts.py FILE..."""

import json
import sys



def texts_of(path):
    if path.endswith(".dxf"):
        import ezdxf

        msp = ezdxf.readfile(path).modelspace()
        return ([ezdxf.decode_dxf_unicode(t.dxf.text) for t in msp.query("TEXT")] +
                [ezdxf.decode_dxf_unicode(d.dxf.text) for d in msp.query("DIMENSION")])
    import openpyxl

    texts = []
    for sheet in openpyxl.load_workbook(path).worksheets:
        texts.append(sheet.title)
        texts += [v for row in sheet.iter_rows(values_only=True) for v in row
                  if isinstance(v, str)]
    return texts


files = {}
for path in sys.argv[1:]:
    try:
        files[path] = texts_of(path)
    except Exception as error:  # noqa: BLE001 - any reader's failure is the file's
        print(f"{path}: {error}")
        sys.exit(1)
print(json.dumps(files))
