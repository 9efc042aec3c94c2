#include "window_settings.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include "shown_text.h"
#include "whole_file.h"

namespace tavrel::ui {
namespace {

// The file is read and written line by line here rather than by QSettings:
// QSettings reads "滨江花园, 3 号楼" as a list and "@Variant(…)" as a value
// of another type, blocks on a FIFO and renames a new file over a device.
// The layout stays the one QSettings wrote, so older files read the same.
const QString kChecksGroup = QStringLiteral(u"checks");
const QString kTitleGroup = QStringLiteral(u"titleBlock");
const QString kRulesKey = QStringLiteral(u"rules");
const QString kBlindingKey = QStringLiteral(u"blindingLayer");
const QString kProjectKey = QStringLiteral(u"project");
const QString kMarkKey = QStringLiteral(u"mark");
const QString kDesignerKey = QStringLiteral(u"designer");
const QString kCheckerKey = QStringLiteral(u"checker");
const QString kApproverKey = QStringLiteral(u"approver");
const QString kOfficeKey = QStringLiteral(u"office");
const QString kCurrentDesignGroup = QStringLiteral(u"currentDesign");
const QString kConcreteKey = QStringLiteral(u"concrete");
const QString kSteelKey = QStringLiteral(u"steel");
const QString kWallMaterialKey = QStringLiteral(u"wallMaterial");
const QString kClearCoverKey = QStringLiteral(u"clearCover");
const QString kInSheetKey = QStringLiteral(u"inSheet");

// A value as QSettings writes it: quoted with backslash escapes when it
// needs quoting, a leading '@' doubled. Anything else is the text itself.
QString UnquotedValue(const QString& value) {
    if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"')) {
        QString text;
        for (qsizetype i = 1; i + 1 < value.size(); ++i) {
            const QChar c = value[i];
            if (c != u'\\' || i + 2 >= value.size()) {
                text += c;
                continue;
            }
            const QChar next = value[++i];
            if (next == u'n') {
                text += u'\n';
            } else if (next == u't') {
                text += u'\t';
            } else if (next == u'r') {
                text += u'\r';
            } else if (next == u'x') {
                // Up to four hex digits, as QSettings reads them.
                char16_t code = 0;
                for (int digits = 0; digits < 4 && i + 2 < value.size(); ++digits) {
                    bool hex = false;
                    const uint digit = QString(value[i + 1]).toUInt(&hex, 16);
                    if (!hex) break;
                    code = static_cast<char16_t>(code * 16 + digit);
                    ++i;
                }
                text += QChar(code);
            } else {
                text += next;
            }
        }
        return text;
    }
    return value.startsWith(QStringLiteral(u"@@")) ? value.mid(1) : value;
}

QString QuotedValue(const QString& text) {
    bool quote = text != text.trimmed() || text.startsWith(u'"');
    QString escaped;
    for (const QChar c : text) {
        if (c == u'\\' || c == u'"') {
            escaped += u'\\';
            escaped += c;
            quote = true;
        } else if (c == u'\n' || c == u'\t' || c == u'\r' || c.unicode() < 0x20) {
            escaped += c == u'\n'   ? QStringLiteral(u"\\n")
                       : c == u'\t' ? QStringLiteral(u"\\t")
                       : c == u'\r'
                           ? QStringLiteral(u"\\r")
                           : QStringLiteral(u"\\x%1").arg(int(c.unicode()), 4, 16, QChar(u'0'));
            quote = true;
        } else {
            escaped += c;
            quote = quote || c == u',' || c == u';';
        }
    }
    if (quote) return u'"' + escaped + u'"';
    return escaped.startsWith(u'@') ? u'@' + escaped : escaped;
}

struct SettingsFile {
    QStringList lines;
    std::optional<QString> problem;  // why it is neither read nor written

    // The line of `key` in `group` ("[group]" then "key=value"), or -1;
    // `end` is where a new key of the group goes.
    qsizetype LineOf(const QString& group, const QString& key, qsizetype* end = nullptr) const {
        QString current;
        qsizetype found = -1, groupEnd = -1;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString line = lines[i].trimmed();
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                current = line.mid(1, line.size() - 2);
                continue;
            }
            if (current != group || line.isEmpty() || line.startsWith(u';')) continue;
            groupEnd = i + 1;
            const qsizetype equals = line.indexOf(u'=');
            if (found < 0 && equals > 0 && line.left(equals).trimmed() == key) found = i;
        }
        if (end) *end = groupEnd;
        return found;
    }
    std::optional<QString> Value(const QString& group, const QString& key) const {
        const qsizetype at = LineOf(group, key);
        if (at < 0) return std::nullopt;
        const QString& line = lines[at];
        return UnquotedValue(line.mid(line.indexOf(u'=') + 1).trimmed());
    }
    void Set(const QString& group, const QString& key, const std::optional<QString>& value) {
        qsizetype end = -1;
        const qsizetype at = LineOf(group, key, &end);
        if (!value) {
            if (at >= 0) lines.removeAt(at);
            return;
        }
        const QString line = key + u'=' + QuotedValue(*value);
        if (at >= 0) {
            lines[at] = line;
        } else if (end >= 0) {
            lines.insert(end, line);
        } else {
            if (!lines.isEmpty() && !lines.back().trimmed().isEmpty()) lines.append(QString());
            lines.append(u'[' + group + u']');
            lines.append(line);
        }
    }
};

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

SettingsFile ReadSettingsFile() {
    SettingsFile file;
    const QString path = SettingsPath();
    struct stat status {};
    // stat, not lstat: a symlink to a regular file is the user's choice.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno != ENOENT) file.problem = SystemError(errno);
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        file.problem = QStringLiteral(u"不是普通文件");
        return file;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        file.problem = in.errorString();
        return file;
    }
    QString text = QString::fromUtf8(in.readAll());
    text.replace(QStringLiteral(u"\r\n"), QStringLiteral(u"\n"));
    file.lines = text.split(u'\n');
    if (!file.lines.isEmpty() && file.lines.back().isEmpty()) file.lines.removeLast();
    return file;
}

// Writes the file whole, replacing it only once the new one is complete;
// a symlink keeps pointing where it pointed.
std::optional<QString> WriteSettingsFile(const SettingsFile& file) {
    if (file.problem) return file.problem;
    const QString path = SettingsPath();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral(u"无法建立文件夹 %1").arg(QFileInfo(path).absolutePath());
    const QByteArray bytes = (file.lines.join(u'\n') + u'\n').toUtf8();
    try {
        WriteWholeFile(QFile::encodeName(path).toStdString(),
                       std::string_view(bytes.constData(), std::size_t(bytes.size())),
                       {"settings file", StreamTargets::Refuse});
    } catch (const FileWriteError& failed) {
        return QString::fromStdString(failed.Reason());
    }
    return std::nullopt;
}

void Warn(const QString& problem) {
    std::fprintf(stderr, "tavrel: settings file %s ignored: %s\n",
                 QFile::encodeName(SettingsPath()).constData(), problem.toLocal8Bit().constData());
}

// A remembered switch: anything but "false", "0" or nothing is on.
bool TrueText(const QString& text) {
    return text.compare(u"false", Qt::CaseInsensitive) != 0 && text != u"0" && !text.isEmpty();
}

CheckSettings ChecksOf(const SettingsFile& file) {
    CheckSettings loaded;
    const QByteArray key = file.Value(kChecksGroup, kRulesKey).value_or(QString()).toUtf8();
    if (const auto rules = RuleSetFromKey(std::string_view(key.data(), std::size_t(key.size()))))
        loaded.rules = *rules;
    if (const auto blinding = file.Value(kChecksGroup, kBlindingKey))
        loaded.blindingLayer = TrueText(*blinding);
    return loaded;
}

CurrentDesignChoice CurrentDesignOf(const SettingsFile& file) {
    CurrentDesignChoice loaded;
    CurrentDesignSettings& settings = loaded.settings;
    const auto text = [&](const QString& key) {
        return file.Value(kCurrentDesignGroup, key).value_or(QString()).toStdString();
    };
    if (const auto grade = ConcreteGradeFromName(text(kConcreteKey))) settings.concrete = *grade;
    if (const auto grade = SteelGradeFromName(text(kSteelKey))) settings.steel = *grade;
    if (const auto wall = WallMaterialFromKey(text(kWallMaterialKey))) settings.wall = *wall;
    bool number = false;
    const double cover =
        file.Value(kCurrentDesignGroup, kClearCoverKey).value_or(QString()).toDouble(&number);
    if (number && std::isfinite(cover) && cover > 0) settings.clearCover = cover;
    if (const auto inSheet = file.Value(kCurrentDesignGroup, kInSheetKey))
        loaded.inSheet = TrueText(*inSheet);
    return loaded;
}

// A name longer than the title block takes is cut, and said so.
QString TitleField(const SettingsFile& file, const QString& key) {
    const QString text = file.Value(kTitleGroup, key).value_or(QString());
    const std::string utf8 = text.toStdString();
    if (CharacterCount(utf8) <= kLongestTitleField) return text;
    std::fprintf(stderr, "tavrel: settings file: %s holds %zu characters; the first %zu are used\n",
                 key.toUtf8().constData(), CharacterCount(utf8), kLongestTitleField);
    QString cut;
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size() && characters < qsizetype(kLongestTitleField); ++i) {
        cut += text[i];
        if (!text[i].isHighSurrogate()) ++characters;
    }
    return cut;
}

document::TitleBlock TitleOf(const SettingsFile& file) {
    return {TitleField(file, kProjectKey),
            TitleField(file, kMarkKey),
            TitleField(file, kDesignerKey),
            TitleField(file, kCheckerKey),
            {},
            TitleField(file, kApproverKey),
            TitleField(file, kOfficeKey)};
}

}  // namespace

QString SettingsPath() {
    // Named outright, not after the program file, which may be renamed.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral(u"/tavrel/tavrel.conf");
}

RememberedSettings LoadSettings() {
    const SettingsFile file = ReadSettingsFile();
    if (file.problem) Warn(*file.problem);
    return {ChecksOf(file), TitleOf(file), CurrentDesignOf(file), file.problem};
}

CurrentDesignChoice LoadCurrentDesignChoice() { return CurrentDesignOf(ReadSettingsFile()); }

std::optional<QString> SaveCurrentDesignChoice(const CurrentDesignChoice& choice) {
    const CurrentDesignSettings& settings = choice.settings;
    SettingsFile file = ReadSettingsFile();
    const auto set = [&](const QString& key, std::string_view value) {
        file.Set(kCurrentDesignGroup, key,
                 QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    };
    set(kConcreteKey, InfoOf(settings.concrete).name);
    set(kSteelKey, InfoOf(settings.steel).name);
    set(kWallMaterialKey, InfoOf(settings.wall).key);
    file.Set(kCurrentDesignGroup, kClearCoverKey,
             settings.clearCover > 0 ? std::optional(QString::number(settings.clearCover))
                                     : std::nullopt);
    set(kInSheetKey, choice.inSheet ? "true" : "false");
    return WriteSettingsFile(file);
}

CheckSettings LoadCheckSettings() { return ChecksOf(ReadSettingsFile()); }

std::optional<QString> SaveCheckSettings(const CheckSettings& checks) {
    SettingsFile file = ReadSettingsFile();
    file.Set(kChecksGroup, kRulesKey, QString::fromUtf8(RuleSetKey(checks.rules)));
    file.Set(kChecksGroup, kBlindingKey,
             checks.blindingLayer ? QStringLiteral(u"true") : QStringLiteral(u"false"));
    return WriteSettingsFile(file);
}

void ForgetCheckSettings() {
    SettingsFile file = ReadSettingsFile();
    if (file.problem ||
        (file.LineOf(kChecksGroup, kRulesKey) < 0 && file.LineOf(kChecksGroup, kBlindingKey) < 0))
        return;
    file.Set(kChecksGroup, kRulesKey, std::nullopt);
    file.Set(kChecksGroup, kBlindingKey, std::nullopt);
    WriteSettingsFile(file);
}

void ForgetCurrentDesignChoice() {
    const QString keys[] = {kConcreteKey, kSteelKey, kWallMaterialKey, kClearCoverKey, kInSheetKey};
    SettingsFile file = ReadSettingsFile();
    if (file.problem || std::none_of(std::begin(keys), std::end(keys), [&](const QString& key) {
            return file.LineOf(kCurrentDesignGroup, key) >= 0;
        }))
        return;
    for (const QString& key : keys) file.Set(kCurrentDesignGroup, key, std::nullopt);
    WriteSettingsFile(file);
}

document::TitleBlock LoadTitleBlock() { return TitleOf(ReadSettingsFile()); }

std::optional<QString> SaveTitleBlock(const document::TitleBlock& title,
                                      const document::TitleBlock& before) {
    const std::pair<const QString&, QString document::TitleBlock::*> fields[] = {
        {kProjectKey, &document::TitleBlock::project},
        {kMarkKey, &document::TitleBlock::mark},
        {kDesignerKey, &document::TitleBlock::designer},
        {kCheckerKey, &document::TitleBlock::checker},
        {kApproverKey, &document::TitleBlock::approver},
        {kOfficeKey, &document::TitleBlock::office},
    };
    SettingsFile file = ReadSettingsFile();
    bool changed = false;
    for (const auto& [key, field] : fields) {
        if (title.*field == before.*field) continue;
        file.Set(kTitleGroup, key, title.*field);
        changed = true;
    }
    if (!changed) return file.problem;
    return WriteSettingsFile(file);
}

std::optional<QString> LoadSetting(const QString& group, const QString& key) {
    const SettingsFile file = ReadSettingsFile();
    if (file.problem) return std::nullopt;
    return file.Value(group, key);
}

std::optional<QString> SaveSetting(const QString& group, const QString& key,
                                   const std::optional<QString>& value) {
    SettingsFile file = ReadSettingsFile();
    if (file.problem) return file.problem;
    if (file.Value(group, key) == value) return std::nullopt;
    file.Set(group, key, value);
    return WriteSettingsFile(file);
}

}  // namespace tavrel::ui
