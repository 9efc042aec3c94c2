#include "dxf_drawing.h"

#include <dxflib/dl_dxf.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <numbers>
#include <optional>

#include "number_rules.h"
#include "report_encoding.h"
#include "scratch_file.h"
#include "shown_text.h"
#include "utf8_text.h"
#include "whole_file.h"

namespace tavrel::exports {
namespace {

const char* LayerName(DxfLayer layer) {
    for (const DxfLayerInfo& info : kDxfLayers)
        if (info.layer == layer) return info.name;
    return "0";
}

// DXF R2000 reads its texts in the drawing's code page, here 936, as the
// report does. What that page lacks ("²", "³") goes as CAD's own escape
// \U+XXXX, which every reader of this version decodes. A mark's name may
// hold control characters: a NUL would end the text early, a line break
// split a group code from its value; they go as ShownText's '?'.
class DxfEncoder {
public:
    DxfEncoder() : m_encoder(ReportEncoding::Cp936) {}

    std::string operator()(const std::string& utf8) {
        std::string out;
        ForEachCharacter(ShownText(utf8), [&](std::string_view sequence, char32_t code) {
            std::string bytes = m_encoder.Encode(sequence).bytes;
            if (bytes == "?" && sequence != "?" && code != 0) {
                char escaped[16];
                std::snprintf(escaped, sizeof escaped, "\\U+%04X", unsigned(code));
                bytes = escaped;
            }
            out += bytes;
        });
        return out;
    }

private:
    ReportEncoder m_encoder;
};

constexpr const char* kStyle = "Standard";
// dxflib takes a dimension's angle in radians and writes it in degrees.
constexpr double kRightAngle = std::numbers::pi / 2;

void WriteTables(DL_Dxf& dxf, DL_WriterA& dw, const DxfDrawing& drawing, DxfEncoder& encode) {
    dw.sectionTables();
    dxf.writeVPort(dw);

    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
    dw.tableEnd();

    dw.tableLayers(int(std::size(kDxfLayers)) + 1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, "CONTINUOUS", 1.0));
    for (const DxfLayerInfo& info : kDxfLayers)
        dxf.writeLayer(dw, DL_LayerData(encode(info.name), 0),
                       DL_Attributes("", info.colour, -1, "CONTINUOUS", 1.0));
    dw.tableEnd();

    // A CJK TrueType font: the drawing's texts are mostly Chinese. Chinese
    // characters are narrow in it, so the width factor stays 1.
    dw.tableStyle(1);
    DL_StyleData style(kStyle, 0, 0.0, 1.0, 0.0, 0, 3.5 * drawing.scale, "simsun.ttf", "");
    dxf.writeStyle(dw, style);
    dw.tableEnd();

    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    // Arrows 2.5 mm, extension lines 2 mm past the dimension line and 1 mm
    // off the object, text 0.6 mm off its line, all on paper.
    const double s = drawing.scale;
    dxf.writeDimStyle(dw, 2.5 * s, 2 * s, 1 * s, 0.6 * s, kDimensionText * s);
    dxf.writeBlockRecord(dw);
    dw.tableEnd();
    dw.sectionEnd();
}

void WriteEntities(DL_Dxf& dxf, DL_WriterA& dw, const DxfDrawing& drawing, DxfEncoder& encode) {
    const auto on = [&](DxfLayer layer) {
        return DL_Attributes(encode(LayerName(layer)), 256, -1, "BYLAYER", 1.0);
    };
    dw.sectionEntities();
    for (const DxfLine& l : drawing.lines)
        dxf.writeLine(dw, DL_LineData(l.x1, l.y1, 0, l.x2, l.y2, 0), on(l.layer));
    for (const DxfCircle& c : drawing.circles)
        dxf.writeCircle(dw, DL_CircleData(c.x, c.y, 0, c.radius), on(c.layer));
    for (const DxfText& t : drawing.texts) {
        const int horizontal = t.align == DxfText::Align::Left     ? 0
                               : t.align == DxfText::Align::Centre ? 1
                                                                   : 2;
        dxf.writeText(dw,
                      DL_TextData(t.x, t.y, 0, t.x, t.y, 0, t.height, 1.0, 0, horizontal,
                                  t.middle ? 2 : 0, encode(t.text), kStyle, 0.0),
                      on(t.layer));
    }
    const double gap = kDimensionText * drawing.scale;
    for (const DxfDimension& d : drawing.dimensions) {
        // The definition point lies on the dimension line, level with the
        // second point; the text's middle sits just off the line's middle.
        const double dx = d.vertical ? d.at : d.x2, dy = d.vertical ? d.y2 : d.at;
        const double mx = d.vertical ? d.at - gap : (d.x1 + d.x2) / 2;
        const double my = d.vertical ? (d.y1 + d.y2) / 2 : d.at + gap;
        DL_DimensionData data(dx, dy, 0, mx, my, 0, 0, 5, 1, 1.0, encode(d.text), "Standard", 0.0);
        // The library's constructor leaves the arrows' flip flags (codes 74
        // and 75) unset, so that the file would carry whatever the memory held.
        data.arrow1Flipped = data.arrow2Flipped = false;
        dxf.writeDimLinear(
            dw, data,
            DL_DimLinearData(d.x1, d.y1, 0, d.x2, d.y2, 0, d.vertical ? kRightAngle : 0, 0),
            on(DxfLayer::Dimensions));
    }
    dw.sectionEnd();
}

// dxflib writes each coordinate with "%.16f" into 256 bytes of its stack:
// from about 1E+239 on it overruns them (the fortified build aborts), and
// NaN or infinity make no drawing. This program's drawings are metres wide;
// a coordinate beyond a thousand kilometres comes from inputs no footing has.
constexpr double kFarthestCoordinate = 1e9;  // mm

// The first coordinate or size beyond kFarthestCoordinate, or not finite.
std::optional<double> CoordinateBeyondReach(const DxfDrawing& drawing) {
    std::optional<double> beyond;
    const auto look = [&beyond](std::initializer_list<double> values) {
        for (const double v : values)
            if (!beyond && !(std::fabs(v) <= kFarthestCoordinate)) beyond = v;
    };
    look({drawing.scale});
    for (const DxfLine& l : drawing.lines) look({l.x1, l.y1, l.x2, l.y2});
    for (const DxfCircle& c : drawing.circles) look({c.x, c.y, c.radius});
    for (const DxfText& t : drawing.texts) look({t.x, t.y, t.height});
    for (const DxfDimension& d : drawing.dimensions) look({d.x1, d.y1, d.x2, d.y2, d.at});
    return beyond;
}

}  // namespace

void AppendScaled(DxfDrawing& drawing, const DxfDrawing& part, double scale, double dx, double dy) {
    const auto x = [&](double v) { return v * scale + dx; };
    const auto y = [&](double v) { return v * scale + dy; };
    for (const DxfLine& l : part.lines)
        drawing.lines.push_back({l.layer, x(l.x1), y(l.y1), x(l.x2), y(l.y2)});
    for (const DxfCircle& c : part.circles)
        drawing.circles.push_back({c.layer, x(c.x), y(c.y), c.radius * scale});
    for (DxfText t : part.texts) {
        t.x = x(t.x);
        t.y = y(t.y);
        t.height *= scale;
        drawing.texts.push_back(std::move(t));
    }
    for (DxfDimension d : part.dimensions) {
        d.x1 = x(d.x1);
        d.x2 = x(d.x2);
        d.y1 = y(d.y1);
        d.y2 = y(d.y2);
        d.at = d.vertical ? x(d.at) : y(d.at);
        drawing.dimensions.push_back(std::move(d));
    }
}

double TextWidth(const std::string& text) { return WeightedWidth(text, 1.35, 0.9); }

namespace {

// Whether the library's file ends with its end marker: its stream keeps
// its errors to itself, so a file without one is what a full disk or a
// file-size limit cut short.
bool EndsWithEof(const std::string& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    constexpr std::streamoff kMarker = 4;
    if (!in || in.tellg() < kMarker) return false;
    in.seekg(-kMarker, std::ios::end);
    char tail[kMarker] = {};
    return bool(in.read(tail, kMarker)) && std::string_view(tail, kMarker) == "EOF\n";
}

}  // namespace

std::string DxfBytes(const DxfDrawing& drawing, const std::filesystem::path& target) {
    if (const std::optional<double> beyond = CoordinateBeyondReach(drawing))
        throw FileWriteError(
            target, "cannot write",
            "a coordinate of " + FormatPlainNumber(*beyond) + " mm is beyond any drawing");
    std::optional<DxfEncoder> encoder;
    try {
        encoder.emplace();
    } catch (const NoConversion& missing) {
        throw FileWriteError(target, "", missing.what());
    }
    DxfEncoder& encode = *encoder;
    return BytesWrittenBy(target, [&](const std::string& file) -> std::string {
        DL_Dxf dxf;
        const std::unique_ptr<DL_WriterA> dw(dxf.out(file.c_str(), DL_Codes::AC1015));
        if (!dw) return "the DXF library could not open its file";
        dxf.writeHeader(*dw);
        dw->dxfString(9, "$DWGCODEPAGE");
        dw->dxfString(3, "ANSI_936");
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4);  // millimetres
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);  // metric
        dw->dxfString(9, "$DIMSCALE");
        dw->dxfReal(40, 1.0);
        dw->sectionEnd();
        WriteTables(dxf, *dw, drawing, encode);

        dw->sectionBlocks();
        for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(*dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(*dw, block);
        }
        dw->sectionEnd();
        WriteEntities(dxf, *dw, drawing, encode);
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
        return EndsWithEof(file) ? "" : "the DXF library wrote it only in part";
    });
}

void WriteDxf(const std::filesystem::path& path, const DxfDrawing& drawing, StreamTargets streams) {
    WriteWholeFile(path, DxfBytes(drawing, path), {"DXF", streams});
}

}  // namespace tavrel::exports
