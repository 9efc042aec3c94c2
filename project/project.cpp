#include "project.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <unordered_set>

#include "mark_run.h"
#include "number_rules.h"
#include "title_block.h"
#include "utf8_text.h"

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

// A text in a message as JSON writes it: quoted, every control and every
// character past ASCII escaped, so that the message is one line whatever
// the text holds.
std::string QuotedForJson(const std::string& text) {
    return Json(text).dump(-1, ' ', true, Json::error_handler_t::replace);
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

// The text's bytes for the parser, noting how far it has read: a key or a
// text just read ends there, so a refusal finds its line and column without
// the parser's help, which it gives only for its own errors.
class CountingCursor {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingCursor(const char* at, const char** readTo) : m_at(at), m_readTo(readTo) {}
    reference operator*() const { return *m_at; }
    CountingCursor& operator++() {
        *m_readTo = ++m_at;
        return *this;
    }
    CountingCursor operator++(int) {
        CountingCursor before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const CountingCursor& a, const CountingCursor& b) {
        return a.m_at == b.m_at;
    }

private:
    const char* m_at;
    const char** m_readTo;
};

// Builds the file's JSON in one pass over its text, refusing on the way what
// no project holds: nesting deeper than kDeepestNesting, a key given twice
// in one object (which one would count?), a text longer than kLongestText,
// a number no double holds, a mark's name or a title field that
// TitleFieldFault refuses. The parser's own DOM with a callback would do the
// first, but looks through an object's siblings each time one ends, which
// makes a long list of objects quadratic.
class JsonReader {
public:
    explicit JsonReader(std::string_view text) : m_text(text), m_readTo(text.data()) {}

    Json Read() {
        const char* begin = m_text.data();
        if (!Json::sax_parse(CountingCursor(begin, &m_readTo),
                             CountingCursor(begin + m_text.size(), &m_readTo), this))
            throw ProjectError("the file", "cannot be read as JSON");
        return std::move(m_root);
    }

    // The parser's events.
    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Add(value); }
    bool number_float(Json::number_float_t value, const std::string&) { return Add(value); }
    bool binary(Json::binary_t& value) { return Add(std::move(value)); }
    bool string(std::string& text) {
        const std::size_t start = OpeningQuote();
        if (text.size() > kLongestText)
            Refuse(PathTo(m_frames.size()), start,
                   "a text of " + std::to_string(text.size()) + " bytes, longer than " +
                       std::to_string(kLongestText));
        if (IsTitleField())
            if (const std::string fault = TitleFieldFault(text); !fault.empty())
                Refuse(PathTo(m_frames.size()), start, fault);
        return Add(std::move(text));
    }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(std::string& key) {
        Frame& object = m_frames.back();
        const std::size_t start = OpeningQuote();
        if (key.size() > kLongestText)
            Refuse(PathTo(m_frames.size() - 1), start,
                   "a key of " + std::to_string(key.size()) + " bytes, longer than " +
                       std::to_string(kLongestText));
        object.key = std::move(key);
        if (!IsNewKey(object)) Refuse(PathTo(m_frames.size()), start, "a key given twice");
        return true;
    }
    bool parse_error(std::size_t byte, const std::string& token,
                     const nlohmann::detail::exception& error) {
        // A number past a double's range: where it starts, and no more of it
        // than a glance takes in (it may be a hundred thousand digits long).
        if (error.id == 406) {
            constexpr std::size_t kShown = 24;
            const std::string shown =
                token.size() > kShown ? token.substr(0, kShown) + "..." : token;
            Refuse(PathTo(m_frames.size()), byte - std::min(byte, token.size()),
                   "the number " + shown + " is out of range");
        }
        if (dynamic_cast<const nlohmann::detail::parse_error*>(&error))
            throw ProjectError(LineAndColumn(m_text, byte), ParserReason(error.what()));
        throw ProjectError(LineAndColumn(m_text, byte), "cannot be read as JSON");
    }

private:
    // An object or a list being read, and which of its items is being read.
    struct Frame {
        Json* container;
        std::string key;  // an object's: its key being read
        // An object's keys once it has many, so that each new key is
        // looked up in constant time rather than among all before it.
        std::unordered_set<std::string> keys;
    };

    bool Open(Json container) {
        if (m_frames.size() >= std::size_t(kDeepestNesting))
            throw ProjectError("the file",
                               "nested deeper than " + std::to_string(kDeepestNesting) + " levels");
        m_frames.push_back({Place(std::move(container)), {}, {}});
        return true;
    }
    bool Close() {
        m_frames.pop_back();
        return true;
    }
    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }
    // Puts `value` where the text has it: the root, the list's next item or
    // the value of the key just read. An open object or list is always its
    // parent's last item, so no later item moves it.
    Json* Place(Json value) {
        if (m_frames.empty()) {
            m_root = std::move(value);
            return &m_root;
        }
        Frame& parent = m_frames.back();
        if (parent.container->is_array()) {
            Json::array_t& items = parent.container->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        // IsNewKey has made sure that the key is not there yet: no search.
        Json::object_t& items = parent.container->get_ref<Json::object_t&>();
        items.emplace_back(parent.key, std::move(value));
        return &items.back().second;
    }

    bool IsNewKey(Frame& object) const {
        constexpr std::size_t kLookedThrough = 16;
        const Json::object_t& items = object.container->get_ref<const Json::object_t&>();
        if (items.size() < kLookedThrough)
            return std::none_of(items.begin(), items.end(),
                                [&](const auto& item) { return item.first == object.key; });
        if (object.keys.empty())
            for (const auto& item : items) object.keys.insert(item.first);
        return object.keys.insert(object.key).second;
    }

    // The key path of what the first `frames` frames are reading:
    // "marks[2].notes". A list reads its next item, its last while that is
    // an open object or list.
    std::string PathTo(std::size_t frames) const {
        std::string path;
        for (std::size_t i = 0; i < frames; ++i) {
            const Frame& frame = m_frames[i];
            if (frame.container->is_object()) {
                if (!path.empty()) path += '.';
                path += frame.key;
            } else {
                const std::size_t items = frame.container->size();
                path += '[';
                path += std::to_string(i + 1 == m_frames.size() ? items : items - 1);
                path += ']';
            }
        }
        return path;
    }

    // Whether the text being read is a title field or a mark's name.
    bool IsTitleField() const {
        const auto objectKey = [this](std::size_t i, std::string_view key) {
            return m_frames[i].container->is_object() && m_frames[i].key == key;
        };
        if (m_frames.size() == 2 && objectKey(0, "title") && m_frames[1].container->is_object())
            return std::any_of(kTitleFields.begin(), kTitleFields.end(), [&](const auto& field) {
                return field.ofProject && m_frames[1].key == field.key;
            });
        return m_frames.size() == 3 && objectKey(0, "marks") && m_frames[1].container->is_array() &&
               objectKey(2, "mark");
    }

    // The 0-based byte of the opening quote of the key or text that the
    // parser has just read up to its closing quote. Only a quote after an
    // even run of backslashes opens it.
    std::size_t OpeningQuote() const {
        std::size_t at = std::size_t(m_readTo - m_text.data()) - 1;
        while (at > 0) {
            --at;
            if (m_text[at] != '"') continue;
            std::size_t backslashes = 0;
            while (backslashes < at && m_text[at - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) break;
        }
        return at;
    }

    [[noreturn]] void Refuse(const std::string& path, std::size_t byte,
                             const std::string& what) const {
        const std::string place = LineAndColumn(m_text, byte + 1);
        throw ProjectError(path.empty() ? place : path + " at " + place, what);
    }

    std::string_view m_text;
    const char* m_readTo;
    Json m_root;
    std::vector<Frame> m_frames;
};

// An object's keys, read one by one; what is left unread is kept.
class ObjectReader {
public:
    ObjectReader(Json object, std::string where) : m_where(std::move(where)) {
        if (!object.is_object())
            throw ProjectError(m_where, "expected an object, found " + TypeName(object));
        m_left = std::move(object);
    }

    std::string Path(std::string_view key) const {
        return m_where.empty() ? std::string(key) : m_where + "." + std::string(key);
    }
    std::optional<Json> Take(std::string_view key) {
        const auto found = m_left.find(std::string(key));
        if (found == m_left.end()) return std::nullopt;
        Json value = std::move(*found);
        m_left.erase(found);
        return value;
    }
    Json Need(std::string_view key) {
        std::optional<Json> value = Take(key);
        if (!value) throw ProjectError(Path(key), "missing");
        return std::move(*value);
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
    // A number within `limits`, both included; `above` refuses the least
    // itself.
    double NeedNumber(std::string_view key, NumberLimits limits, std::string_view unit,
                      bool above = false) {
        const double number = NeedNumber(key);
        if (number < limits.least || (above && number == limits.least))
            throw ProjectError(Path(key), FormatExactNumber(number) + " is " +
                                              (above ? "not above " : "below ") +
                                              WithUnit(limits.least, unit));
        if (number > limits.most)
            throw ProjectError(
                Path(key), FormatExactNumber(number) + " is above " + WithUnit(limits.most, unit));
        return number;
    }
    std::optional<double> TakeNumber(std::string_view key, NumberLimits limits,
                                     std::string_view unit) {
        if (!Has(key)) return std::nullopt;
        return NeedNumber(key, limits, unit);
    }
    bool NeedSwitch(std::string_view key) {
        const Json value = Need(key);
        if (!value.is_boolean())
            throw ProjectError(Path(key), "expected true or false, found " + TypeName(value));
        return value.get<bool>();
    }
    bool Has(std::string_view key) const { return m_left.contains(std::string(key)); }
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
    // One of `names`, found by `from`.
    template <typename Value, typename From, std::size_t N>
    Value NeedName(std::string_view key, From from, const std::array<std::string_view, N>& names) {
        const std::string text = NeedText(key);
        if (const std::optional<Value> value = from(text)) return *value;
        std::string known;
        for (std::string_view k : names) known += (known.empty() ? "" : ", ") + std::string(k);
        throw ProjectError(Path(key), QuotedForJson(text) + " is none of " + known);
    }
    Json Left() { return std::move(m_left); }

private:
    static std::string WithUnit(double value, std::string_view unit) {
        return FormatExactNumber(value) + (unit.empty() ? "" : " ") + std::string(unit);
    }

    std::string AsText(std::string_view key, const Json& value) const {
        if (!value.is_string())
            throw ProjectError(Path(key), "expected a text, found " + TypeName(value));
        return value.get<std::string>();
    }

    std::string m_where;
    Json m_left;
};

ProjectTitle ReadTitle(Json json) {
    ObjectReader reader(std::move(json), "title");
    ProjectTitle title;
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.ofProject) title.*info.text = reader.TakeText(info.key).value_or("");
    title.unknown = reader.Left();
    return title;
}

CheckSettings ReadChecks(Json json) {
    ObjectReader reader(std::move(json), "checks");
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

// The names of a table's entries, in its order: what a refusal lists.
template <typename Table, typename Field>
constexpr auto NamesOf(const Table& table, Field field) {
    std::array<std::string_view, std::tuple_size_v<Table>> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = table[i].*field;
    return names;
}

// The loads' and the soil's numbers in the units and limits of kLoadFields,
// with the rule each follows (RuleOf).
double NeedLoadNumber(ObjectReader& reader, std::string_view key, LoadField field) {
    const LoadFieldInfo& info = LoadFieldInfoOf(field);
    switch (RuleOf(field)) {
        case LoadRule::AboveZero: return reader.NeedNumber(key, {0, info.most}, info.unit, true);
        case LoadRule::SafetyClass: {
            const double value = reader.NeedNumber(key);
            if (value != 0.9 && value != 1.0 && value != 1.1)
                throw ProjectError(reader.Path(key),
                                   FormatExactNumber(value) + " is none of 0.9, 1.0 and 1.1");
            return value;
        }
        case LoadRule::AtLeastZero:
        case LoadRule::LoadsNotBothZero: return reader.NeedNumber(key, {0, info.most}, info.unit);
    }
    return 0;  // unreachable: every rule is named above
}

// The footing's parts, whose unknown keys are kept under their own key.
constexpr std::array<std::string_view, 4> kFootingParts = {"wall", "loads", "ground", "materials"};
bool IsFootingPart(std::string_view key) {
    return std::find(kFootingParts.begin(), kFootingParts.end(), key) != kFootingParts.end();
}

// Unknown keys of a footing's part, kept under the part's key in `unknown`.
void KeepUnknown(Json& unknown, std::string_view part, Json left) {
    if (!left.empty()) unknown[std::string(part)] = std::move(left);
}

FootingLoads ReadLoads(ObjectReader reader, Json& unknown) {
    FootingLoads loads;
    loads.permanent = NeedLoadNumber(reader, "permanent_kn_per_m", LoadField::Gk);
    loads.variable = NeedLoadNumber(reader, "variable_kn_per_m", LoadField::Qk);
    if (loads.permanent + loads.variable <= 0)
        throw ProjectError(reader.Path("variable_kn_per_m"),
                           "the permanent and the variable load are both 0");
    // A wall without moments may leave them out.
    loads.permanentMoment =
        reader.TakeNumber("permanent_moment_knm_per_m", kMomentLimits, "kN·m/m").value_or(0);
    loads.variableMoment =
        reader.TakeNumber("variable_moment_knm_per_m", kMomentLimits, "kN·m/m").value_or(0);
    loads.quasiPermanent = reader.NeedNumber("psi_q", kQuasiPermanentLimits, "");
    loads.permanentFactor = reader.NeedNumber("gamma_g", kPartialFactorLimits, "");
    loads.variableFactor = reader.NeedNumber("gamma_q", kPartialFactorLimits, "");
    loads.importanceFactor = NeedLoadNumber(reader, "gamma_0", LoadField::Gamma0);
    KeepUnknown(unknown, "loads", reader.Left());
    return loads;
}

SoilLayer ReadLayer(ObjectReader reader, Json& unknown) {
    SoilLayer layer;
    layer.name = reader.NeedText("name");
    if (const std::string fault = TitleFieldFault(layer.name); !fault.empty())
        throw ProjectError(reader.Path("name"), fault);
    layer.thickness = reader.NeedNumber("thickness_m", kLayerThicknessLimits, "m", true);
    const LoadFieldInfo& gamma = LoadFieldInfoOf(LoadField::Gamma);
    layer.gamma = reader.NeedNumber("gamma_kn_per_m3", {0, gamma.most}, gamma.unit, true);
    layer.gammaSat = reader.NeedNumber("gamma_sat_kn_per_m3", {0, gamma.most}, gamma.unit, true);
    const LoadFieldInfo& fak = LoadFieldInfoOf(LoadField::Fak);
    layer.fak = reader.NeedNumber("fak_kpa", {0, fak.most}, fak.unit, true);
    layer.modulus = reader.NeedNumber("es_mpa", kModulusLimits, "MPa", true);
    unknown = reader.Left();
    return layer;
}

FootingGround ReadGround(ObjectReader reader, Json& unknown) {
    FootingGround ground;
    ground.fak = NeedLoadNumber(reader, "fak_kpa", LoadField::Fak);
    if (reader.Has("soil")) {
        // η_b and η_d are the row's: a file gives either the row or both.
        ground.soil =
            reader.NeedName<SoilRow>("soil", SoilRowNamed, NamesOf(kSoilRows, &SoilRowInfo::name));
        ground.etaB = SoilRowInfoOf(*ground.soil).etaB;
        ground.etaD = SoilRowInfoOf(*ground.soil).etaD;
        for (std::string_view eta : {"eta_b", "eta_d"})
            if (reader.Has(eta))
                throw ProjectError(reader.Path(eta), "given beside the soil, whose it is");
    } else {
        ground.etaB = NeedLoadNumber(reader, "eta_b", LoadField::EtaB);
        ground.etaD = NeedLoadNumber(reader, "eta_d", LoadField::EtaD);
    }
    ground.gamma = NeedLoadNumber(reader, "gamma_kn_per_m3", LoadField::Gamma);
    ground.gammaM = NeedLoadNumber(reader, "gamma_m_kn_per_m3", LoadField::GammaM);
    ground.depth = NeedLoadNumber(reader, "depth_m", LoadField::Depth);
    ground.backfillWeight = NeedLoadNumber(reader, "backfill_kn_per_m3", LoadField::GammaG);
    if (std::optional<Json> layers = reader.Take("layers")) {
        if (!layers->is_array())
            throw ProjectError(reader.Path("layers"),
                               "expected a list, found " + TypeName(*layers));
        Json unknownLayers = Json::array();
        bool anyUnknown = false;
        for (std::size_t i = 0; i < layers->size(); ++i) {
            Json left;
            ground.layers.push_back(ReadLayer(
                {std::move((*layers)[i]), reader.Path("layers") + "[" + std::to_string(i) + "]"},
                left));
            anyUnknown = anyUnknown || !left.empty();
            unknownLayers.push_back(std::move(left));
        }
        if (anyUnknown) unknown["layers"] = std::move(unknownLayers);
    }
    ground.waterTable = reader.TakeNumber("water_table_m", kWaterTableLimits, "m");
    const Json left = reader.Left();
    for (const auto& [key, value] : left.items()) unknown[key] = value;
    return ground;
}

FootingMaterials ReadMaterials(ObjectReader reader, Json& unknown) {
    FootingMaterials materials;
    materials.concrete = reader.NeedName<ConcreteGrade>(
        "concrete", ConcreteGradeFromName, NamesOf(kConcreteGrades, &ConcreteGradeInfo::name));
    materials.steel = reader.NeedName<SteelGrade>("steel", SteelGradeFromName,
                                                  NamesOf(kSteelGrades, &SteelGradeInfo::name));
    materials.clearCover = reader.NeedNumber("clear_cover_mm", kClearCoverLimits, "mm");
    materials.blinding = reader.NeedSwitch("blinding");
    materials.blindingThickness = reader.NeedNumber("blinding_mm", kBlindingThicknessLimits, "mm");
    KeepUnknown(unknown, "materials", reader.Left());
    return materials;
}

// The footing of a version 2 mark, whose nine texts `texts` were read
// beside it. The numbers the texts hold stand in both places; they must
// agree, or which would count?
Footing ReadFooting(ObjectReader reader, const std::array<std::string, 9>& texts, Json& unknown) {
    Footing footing = FootingFromTexts(texts);
    const auto sameAsText = [&](std::string_view key, double stored, InputBox box) {
        if (stored != NumberOfText(footing.Text(box)))
            throw ProjectError(reader.Path(key),
                               FormatExactNumber(stored) + " is not the " +
                                   std::string(InputKey(box)) + " input's " +
                                   QuotedForJson(footing.Text(box)) + " (" +
                                   FormatExactNumber(NumberOfText(footing.Text(box))) + ")");
    };
    {
        ObjectReader wall(reader.Need("wall"), reader.Path("wall"));
        sameAsText("wall.thickness_mm", wall.NeedNumber("thickness_mm"), InputBox::Wall);
        footing.wall.material = wall.NeedName<WallMaterial>(
            "material", WallMaterialFromKey, NamesOf(kWallMaterials, &WallMaterialInfo::key));
        footing.wall.offset = wall.NeedNumber("offset_mm", kWallOffsetLimits, "mm");
        KeepUnknown(unknown, "wall", wall.Left());
    }
    sameAsText("net_pressure_kpa", reader.NeedNumber("net_pressure_kpa"), InputBox::Pressure);
    if (std::optional<Json> loads = reader.Take("loads")) {
        footing.loads = ReadLoads({std::move(*loads), reader.Path("loads")}, unknown);
        if (!reader.Has("ground"))
            throw ProjectError(reader.Path("ground"), "missing, which the loads need");
    }
    if (std::optional<Json> ground = reader.Take("ground")) {
        Json left = Json::object();
        footing.ground = ReadGround({std::move(*ground), reader.Path("ground")}, left);
        KeepUnknown(unknown, "ground", std::move(left));
    }
    footing.materials =
        ReadMaterials({reader.Need("materials"), reader.Path("materials")}, unknown);
    footing.shape = reader.NeedName<SectionShape>("shape", SectionShapeFromKey,
                                                  NamesOf(kSectionShapes, &SectionShapeInfo::key));
    footing.currentDesignInSheet = reader.NeedSwitch("current_design_in_sheet");
    const Json left = reader.Left();
    for (const auto& [key, value] : left.items()) unknown[key] = value;
    return footing;
}

Mark ReadMark(Json json, const std::string& where, std::int64_t version,
              const CheckSettings& checks) {
    ObjectReader reader(std::move(json), where);
    Mark mark;
    mark.name = reader.NeedText("mark");
    if (mark.name.empty()) throw ProjectError(reader.Path("mark"), "a mark needs a name");
    mark.length = reader.NeedNumber("length");
    if (mark.length < 0) throw ProjectError(reader.Path("length"), "a length below 0 m");
    mark.width = reader.NeedNumber("width");
    ObjectReader inputs(reader.Need("inputs"), reader.Path("inputs"));
    std::array<std::string, 9> texts;
    for (const InputBoxInfo& info : kInputBoxes)
        texts[IndexOf(info.box)] = inputs.NeedText(InputKey(info.box));
    mark.unknownInputs = inputs.Left();
    if (version >= 2) {
        mark.footing = ReadFooting({reader.Need("footing"), reader.Path("footing")}, texts,
                                   mark.unknownFooting);
    } else {
        // All a version 1 mark knew of its footing is its texts, and the
        // project's one blinding switch.
        mark.footing = FootingFromTexts(texts);
        mark.footing.materials.blinding = checks.blindingLayer;
    }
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

// The unknown keys kept for a footing's part.
const Json& UnknownOf(const Json& unknown, std::string_view part) {
    static const Json kNone = Json::object();
    const auto found = unknown.find(std::string(part));
    return found != unknown.end() && found->is_object() ? *found : kNone;
}

// A footing as version 2 writes it, its units in its keys; ReadFooting reads
// it back.
Json FootingJson(const Footing& footing, const Json& unknown) {
    Json json = Json::object();
    Json wall = {{"thickness_mm", NumberJson(footing.wall.thickness)},
                 {"material", InfoOf(footing.wall.material).key},
                 {"offset_mm", NumberJson(footing.wall.offset)}};
    AppendUnknown(wall, UnknownOf(unknown, "wall"));
    json["wall"] = std::move(wall);
    json["net_pressure_kpa"] = NumberJson(footing.netPressure);
    if (const std::optional<FootingLoads>& l = footing.loads) {
        Json loads = {{"permanent_kn_per_m", NumberJson(l->permanent)},
                      {"variable_kn_per_m", NumberJson(l->variable)},
                      {"permanent_moment_knm_per_m", NumberJson(l->permanentMoment)},
                      {"variable_moment_knm_per_m", NumberJson(l->variableMoment)},
                      {"psi_q", NumberJson(l->quasiPermanent)},
                      {"gamma_g", NumberJson(l->permanentFactor)},
                      {"gamma_q", NumberJson(l->variableFactor)},
                      {"gamma_0", NumberJson(l->importanceFactor)}};
        AppendUnknown(loads, UnknownOf(unknown, "loads"));
        json["loads"] = std::move(loads);
    }
    if (const std::optional<FootingGround>& g = footing.ground) {
        Json ground = {{"fak_kpa", NumberJson(g->fak)}};
        if (g->soil) {
            ground["soil"] = SoilRowInfoOf(*g->soil).name;
        } else {
            ground["eta_b"] = NumberJson(g->etaB);
            ground["eta_d"] = NumberJson(g->etaD);
        }
        ground["gamma_kn_per_m3"] = NumberJson(g->gamma);
        ground["gamma_m_kn_per_m3"] = NumberJson(g->gammaM);
        ground["depth_m"] = NumberJson(g->depth);
        ground["backfill_kn_per_m3"] = NumberJson(g->backfillWeight);
        const Json& unknownGround = UnknownOf(unknown, "ground");
        Json layers = Json::array();
        const auto unknownLayers = unknownGround.find("layers");
        for (std::size_t i = 0; i < g->layers.size(); ++i) {
            const SoilLayer& layer = g->layers[i];
            Json item = {{"name", layer.name},
                         {"thickness_m", NumberJson(layer.thickness)},
                         {"gamma_kn_per_m3", NumberJson(layer.gamma)},
                         {"gamma_sat_kn_per_m3", NumberJson(layer.gammaSat)},
                         {"fak_kpa", NumberJson(layer.fak)},
                         {"es_mpa", NumberJson(layer.modulus)}};
            if (unknownLayers != unknownGround.end() && unknownLayers->is_array() &&
                i < unknownLayers->size())
                AppendUnknown(item, (*unknownLayers)[i]);
            layers.push_back(std::move(item));
        }
        ground["layers"] = std::move(layers);
        if (g->waterTable) ground["water_table_m"] = NumberJson(*g->waterTable);
        AppendUnknown(ground, unknownGround);
        json["ground"] = std::move(ground);
    }
    const FootingMaterials& m = footing.materials;
    Json materials = {{"concrete", InfoOf(m.concrete).name},
                      {"steel", InfoOf(m.steel).name},
                      {"clear_cover_mm", NumberJson(m.clearCover)},
                      {"blinding", m.blinding},
                      {"blinding_mm", NumberJson(m.blindingThickness)}};
    AppendUnknown(materials, UnknownOf(unknown, "materials"));
    json["materials"] = std::move(materials);
    json["shape"] = KeyOf(footing.shape);
    json["current_design_in_sheet"] = footing.currentDesignInSheet;
    // The parts' own unknown keys went into the parts above; one kept for a
    // part the footing no longer has (loads dropped since) is gone with it.
    for (const auto& [key, value] : unknown.items())
        if (!IsFootingPart(key) && !json.contains(key)) json[key] = value;
    return json;
}

}  // namespace

std::string TitleFieldFault(std::string_view text) {
    std::size_t characters = 0;
    for (std::string_view left = text; !left.empty(); ++characters) {
        char32_t code = 0;
        const std::size_t length = SequenceAt(left, code);
        if (length == 0) return "a byte that begins no UTF-8 character";
        if (IsHiddenCharacter(code)) {
            char shown[16];
            std::snprintf(shown, sizeof shown, "U+%04X", unsigned(code));
            const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
            return std::string("holds the ") + (control ? "control" : "bidirectional control") +
                   " character " + shown;
        }
        left.remove_prefix(length);
    }
    if (characters > kLongestTitleField)
        return "a text of " + std::to_string(characters) + " characters, longer than " +
               std::to_string(kLongestTitleField);
    return {};
}

std::string_view InputKey(InputBox box) { return InputBoxInfoOf(box).option.substr(2); }

Mark NewMark(std::string name) {
    Mark mark;
    mark.name = std::move(name);
    mark.length = 1;
    std::array<std::string, 9> texts;
    for (const InputBoxInfo& info : kInputBoxes)
        texts[IndexOf(info.box)] = std::string(info.initialText);
    mark.footing = FootingFromTexts(texts);
    mark.width = 2000;
    return mark;
}

const Mark* Project::MarkNamed(std::string_view name) const {
    for (const Mark& mark : marks)
        if (mark.name == name) return &mark;
    return nullptr;
}

Project ProjectFromText(std::string_view text) {
    Json json = JsonReader(text).Read();
    if (!json.is_object()) json = Json::object();  // told as a foreign format below
    ObjectReader reader(std::move(json), "");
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
    if (std::optional<Json> title = reader.Take("title"))
        project.title = ReadTitle(std::move(*title));
    if (std::optional<Json> checks = reader.Take("checks"))
        project.checks = ReadChecks(std::move(*checks));
    Json marks = reader.Need("marks");
    if (!marks.is_array()) throw ProjectError("marks", "expected a list, found " + TypeName(marks));
    std::unordered_set<std::string> names;
    project.marks.reserve(marks.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const std::string where = "marks[" + std::to_string(i) + "]";
        Mark mark =
            ReadMark(std::move(marks[i]), where, version.get<std::int64_t>(), project.checks);
        if (!names.insert(mark.name).second)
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
                     {"footing", FootingJson(mark.footing, mark.unknownFooting)},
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
