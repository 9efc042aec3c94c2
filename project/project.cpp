#include "project.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "mark_run.h"
#include "number_rules.h"

namespace tavrel::project {

namespace {

constexpr std::array<std::string_view, 4> kMainBarsKeys = {"suggestion", "layout1", "layout2",
                                                           "layout3"};
constexpr std::array<std::string_view, 2> kGradeKeys = {"I", "II"};

std::string TypeName(const Json& value) {
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a text";
    if (value.is_boolean()) return "true or false";
    if (value.is_null()) return "null";
    if (value.is_array()) return "a list";
    return "an object";
}

// "line 3, column 5" of the byte at 1-based position `byte`.
std::string LineAndColumn(std::string_view text, std::size_t byte) {
    const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
    const std::string_view before = text.substr(0, end);
    const std::size_t line = std::size_t(std::count(before.begin(), before.end(), '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column = lineStart == std::string_view::npos ? end + 1 : end - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The parser's own words after its position: "syntax error while parsing
// object - unexpected end of input; expected '}'".
std::string ParserReason(const std::string& what) {
    const std::size_t column = what.find(", column ");
    const std::size_t colon = what.find(": ", column == std::string::npos ? 0 : column);
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    // What it read last may be the very bytes that are no UTF-8.
    if (const std::size_t last = reason.find("; last read:"); last != std::string::npos)
        reason.erase(last);
    return reason;
}

void RefuseLongTexts(const Json& value, const std::string& where) {
    if (value.is_string()) {
        const std::size_t size = value.get_ref<const std::string&>().size();
        if (size > kLongestText)
            throw ProjectError(where.empty() ? "the file" : where,
                               "a text of " + std::to_string(size) + " bytes, longer than " +
                                   std::to_string(kLongestText));
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i)
            RefuseLongTexts(value[i], where + "[" + std::to_string(i) + "]");
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            std::string path = where;
            if (!path.empty()) path += '.';
            path += key;
            RefuseLongTexts(item, path);
        }
    }
}

// An object's keys, read one by one; what is left unread is kept.
class ObjectReader {
public:
    ObjectReader(const Json& object, std::string where) : m_where(std::move(where)) {
        if (!object.is_object())
            throw ProjectError(m_where, "expected an object, found " + TypeName(object));
        m_left = object;
    }

    std::string Path(std::string_view key) const {
        return m_where.empty() ? std::string(key) : m_where + "." + std::string(key);
    }
    std::optional<Json> Take(std::string_view key) {
        const auto found = m_left.find(std::string(key));
        if (found == m_left.end()) return std::nullopt;
        Json value = *found;
        m_left.erase(found);
        return value;
    }
    Json Need(std::string_view key) {
        std::optional<Json> value = Take(key);
        if (!value) throw ProjectError(Path(key), "missing");
        return *value;
    }
    std::string NeedText(std::string_view key) { return AsText(key, Need(key)); }
    std::optional<std::string> TakeText(std::string_view key) {
        const std::optional<Json> value = Take(key);
        return value ? std::optional(AsText(key, *value)) : std::nullopt;
    }
    double NeedNumber(std::string_view key) {
        const Json value = Need(key);
        if (!value.is_number())
            throw ProjectError(Path(key), "expected a number, found " + TypeName(value));
        const double number = value.get<double>();
        if (!std::isfinite(number)) throw ProjectError(Path(key), "not a finite number");
        return number;
    }
    // One of `keys`, by position; `fallback` when the key is absent.
    template <std::size_t N>
    std::size_t TakeChoice(std::string_view key, const std::array<std::string_view, N>& keys,
                           std::size_t fallback) {
        const std::optional<std::string> text = TakeText(key);
        if (!text) return fallback;
        const auto found = std::find(keys.begin(), keys.end(), *text);
        if (found == keys.end()) {
            std::string known;
            for (std::string_view k : keys) known += (known.empty() ? "" : ", ") + std::string(k);
            throw ProjectError(Path(key), "'" + *text + "' is none of " + known);
        }
        return std::size_t(found - keys.begin());
    }
    Json Left() const { return m_left; }

private:
    std::string AsText(std::string_view key, const Json& value) const {
        if (!value.is_string())
            throw ProjectError(Path(key), "expected a text, found " + TypeName(value));
        return value.get<std::string>();
    }

    std::string m_where;
    Json m_left;
};

ProjectTitle ReadTitle(const Json& json) {
    ObjectReader reader(json, "title");
    ProjectTitle title;
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.ofProject) title.*info.text = reader.TakeText(info.key).value_or("");
    title.unknown = reader.Left();
    return title;
}

CheckSettings ReadChecks(const Json& json) {
    ObjectReader reader(json, "checks");
    CheckSettings checks;
    if (const std::optional<std::string> key = reader.TakeText("rules")) {
        const std::optional<RuleSet> rules = RuleSetFromKey(*key);
        if (!rules) throw ProjectError("checks.rules", "unknown rule set '" + *key + "'");
        checks.rules = *rules;
    }
    if (const std::optional<Json> blinding = reader.Take("blinding")) {
        if (!blinding->is_boolean())
            throw ProjectError("checks.blinding",
                               "expected true or false, found " + TypeName(*blinding));
        checks.blindingLayer = blinding->get<bool>();
    }
    return checks;
}

Mark ReadMark(const Json& json, const std::string& where) {
    ObjectReader reader(json, where);
    Mark mark;
    mark.name = reader.NeedText("mark");
    if (mark.name.empty()) throw ProjectError(reader.Path("mark"), "a mark needs a name");
    mark.length = reader.NeedNumber("length");
    if (mark.length < 0) throw ProjectError(reader.Path("length"), "a length below 0 m");
    mark.width = reader.NeedNumber("width");
    ObjectReader inputs(reader.Need("inputs"), reader.Path("inputs"));
    for (const InputBoxInfo& info : kInputBoxes)
        mark.texts[IndexOf(info.box)] = inputs.NeedText(InputKey(info.box));
    mark.unknownInputs = inputs.Left();
    mark.grade = BarGrade(reader.TakeChoice("grade", kGradeKeys, 1));
    mark.mainBars = MainBars(reader.TakeChoice("main_bars", kMainBarsKeys, 0));
    mark.notes = reader.TakeText("notes").value_or("");
    mark.unknown = reader.Left();

    const std::string noRow = NoRowReason(MarkRun(mark), mark.width);
    if (!noRow.empty()) throw ProjectError(reader.Path("width"), noRow);
    return mark;
}

// Whole numbers as integers ("1300", not "1300.0"), so that the file reads
// as a person would write it.
Json NumberJson(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) return std::int64_t(value);
    return value;
}

void AppendUnknown(Json& object, const Json& unknown) {
    for (const auto& [key, value] : unknown.items())
        if (!object.contains(key)) object[key] = value;
}

}  // namespace

std::string_view InputKey(InputBox box) { return InputBoxInfoOf(box).option.substr(2); }

Mark NewMark(std::string name) {
    Mark mark;
    mark.name = std::move(name);
    mark.length = 1;
    for (const InputBoxInfo& info : kInputBoxes)
        mark.texts[IndexOf(info.box)] = std::string(info.initialText);
    mark.width = 2000;
    return mark;
}

const Mark* Project::MarkNamed(std::string_view name) const {
    for (const Mark& mark : marks)
        if (mark.name == name) return &mark;
    return nullptr;
}

Project ProjectFromText(std::string_view text) {
    Json json;
    try {
        // A project nests a few levels; a foreign file nested thousands deep
        // is refused before anything walks it.
        json = Json::parse(text, [](int depth, Json::parse_event_t, Json&) {
            if (depth > kDeepestNesting)
                throw ProjectError("the file", "nested deeper than " +
                                                   std::to_string(kDeepestNesting) + " levels");
            return true;
        });
    } catch (const Json::parse_error& error) {
        throw ProjectError(LineAndColumn(text, error.byte), ParserReason(error.what()));
    }
    RefuseLongTexts(json, "");
    if (!json.is_object()) json = Json::object();  // told as a foreign format below
    ObjectReader reader(json, "");
    const std::optional<Json> format = reader.Take("format");
    if (!format || !format->is_string() || format->get<std::string>() != kFormat)
        throw ProjectError(
            "format", "not a Tavrel project (\"format\" is not \"" + std::string(kFormat) + "\")");
    const Json version = reader.Need("version");
    if (!version.is_number_integer())
        throw ProjectError("version", "expected a whole number, found " + TypeName(version));
    if (version.get<std::int64_t>() > kVersion)
        throw ProjectError("version", "version " + version.dump() +
                                          " is newer than this program reads (" +
                                          std::to_string(kVersion) + ")");
    if (version.get<std::int64_t>() < 1)
        throw ProjectError("version", "unknown version " + version.dump());

    Project project;
    if (const std::optional<Json> title = reader.Take("title")) project.title = ReadTitle(*title);
    if (const std::optional<Json> checks = reader.Take("checks"))
        project.checks = ReadChecks(*checks);
    const Json marks = reader.Need("marks");
    if (!marks.is_array()) throw ProjectError("marks", "expected a list, found " + TypeName(marks));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::string where = "marks[" + std::to_string(i) + "]";
        Mark mark = ReadMark(marks[i], where);
        if (project.MarkNamed(mark.name))
            throw ProjectError(where + ".mark", "\"" + mark.name + "\" is named twice");
        project.marks.push_back(std::move(mark));
    }
    project.unknown = reader.Left();
    return project;
}

std::string ProjectText(const Project& project) {
    Json json = Json::object();
    json["format"] = kFormat;
    json["version"] = kVersion;
    const ProjectTitle& t = project.title;
    Json title = Json::object();
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.ofProject) title[std::string(info.key)] = t.*info.text;
    AppendUnknown(title, t.unknown);
    json["title"] = title;
    json["checks"] = {{"rules", RuleSetKey(project.checks.rules)},
                      {"blinding", project.checks.blindingLayer}};
    json["marks"] = Json::array();
    for (const Mark& mark : project.marks) {
        Json inputs = Json::object();
        for (const InputBoxInfo& info : kInputBoxes)
            inputs[std::string(InputKey(info.box))] = mark.Text(info.box);
        AppendUnknown(inputs, mark.unknownInputs);
        Json item = {{"mark", mark.name},
                     {"length", NumberJson(mark.length)},
                     {"width", NumberJson(mark.width)},
                     {"inputs", inputs},
                     {"grade", kGradeKeys[std::size_t(mark.grade)]},
                     {"main_bars", kMainBarsKeys[std::size_t(mark.mainBars)]}};
        if (!mark.notes.empty()) item["notes"] = mark.notes;
        AppendUnknown(item, mark.unknown);
        json["marks"].push_back(item);
    }
    AppendUnknown(json, project.unknown);
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace tavrel::project
