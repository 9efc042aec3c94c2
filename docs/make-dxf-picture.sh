#!/usr/bin/env bash
# Makes docs/project-dxf.png: the DXF that `tavrel-report --project
# docs/example-project.json --dxf` writes (every mark's section over the
# schedule), drawn by ezdxf's drawing add-on with matplotlib, as a CAD
# program would show it on white paper. Needs python3-ezdxf and
# python3-matplotlib (scripts/install-deps) and fonts-wqy-microhei.
# Usage: docs/make-dxf-picture.sh [build folder]
set -euo pipefail
docs=$(realpath "$(dirname "$0")")
build=$(realpath "${1:-build}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/cli/tavrel-report" --project "$docs/example-project.json" --dxf "$work/project.dxf"
/usr/bin/python3 - "$work/project.dxf" "$docs/project-dxf.png" <<'PYTHON'
import sys

import matplotlib

matplotlib.use("Agg")
import ezdxf
import matplotlib.pyplot as plt
from ezdxf.addons.drawing import Frontend, RenderContext
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
from ezdxf.addons.drawing.properties import LayoutProperties
from matplotlib.font_manager import FontProperties

doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
# The add-on draws a dimension from its block, which a CAD program makes
# when it opens the file; ezdxf makes it here. It draws a text as stored,
# so CAD's \U+00B3 is decoded first.
for dim in msp.query("DIMENSION"):
    dim.override().render()
for text in msp.query("TEXT"):
    text.dxf.text = ezdxf.decode_dxf_unicode(text.dxf.text)

fig = plt.figure(figsize=(16, 6))
ax = fig.add_axes([0.01, 0.01, 0.98, 0.98])
ctx = RenderContext(doc)
ctx.set_current_layout(msp)
paper = LayoutProperties.from_layout(msp)
paper.set_colors("#ffffff")
# The text style names a Windows font; here Latin letters come from DejaVu
# and Chinese ones from WenQuanYi, as fonts-wqy-microhei installs them.
font = FontProperties(family=["DejaVu Sans", "WenQuanYi Micro Hei"])
backend = MatplotlibBackend(ax, font=font)
backend._text_renderer.get_font_properties = lambda face: font
Frontend(ctx, backend).draw_layout(msp, finalize=True, layout_properties=paper)
fig.savefig(sys.argv[2], dpi=100, facecolor="#ffffff")
PYTHON
