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

#include "number_rules.h"
#include "settings_keys.h"
#include "shown_text.h"
#include "whole_file.h"

namespace tavrel::ui {
namespace {

// The file is read and written line by line here rather than by QSettings:
// QSettings reads "滨江花园, 3 号楼" as a list and "@Variant(…)" as a value
// of another type, blocks on a FIFO and renames a new file over a device.
// The layout stays the one QSettings wrote, so older files read the same.
const SettingKey kCurrentDesignKeys[] = {setting::kConcrete, setting::kSteel,
                                         setting::kWallMaterial, setting::kClearCover,
                                         setting::kInSheet};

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
    std::optional<QString> Value(const SettingKey& key) const {
        return Value(key.Group(), key.Key());
    }
    bool Holds(const SettingKey& key) const { return LineOf(key.Group(), key.Key()) >= 0; }
    void Set(const SettingKey& key, const std::optional<QString>& value) {
        Set(key.Group(), key.Key(), value);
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

CheckSettings ChecksOf(const SettingsFile& file) {
    CheckSettings loaded;
    const QByteArray key = file.Value(setting::kRules).value_or(QString()).toUtf8();
    if (const auto rules = RuleSetFromKey(std::string_view(key.data(), std::size_t(key.size()))))
        loaded.rules = *rules;
    loaded.blindingLayer =
        SwitchValue(setting::kBlindingLayer, file.Value(setting::kBlindingLayer));
    return loaded;
}

CurrentDesignChoice CurrentDesignOf(const SettingsFile& file) {
    CurrentDesignChoice loaded;
    CurrentDesignSettings& settings = loaded.settings;
    const auto text = [&](const SettingKey& key) {
        return file.Value(key).value_or(QString()).toStdString();
    };
    if (const auto grade = ConcreteGradeFromName(text(setting::kConcrete)))
        settings.concrete = *grade;
    if (const auto grade = SteelGradeFromName(text(setting::kSteel))) settings.steel = *grade;
    if (const auto wall = WallMaterialFromKey(text(setting::kWallMaterial))) settings.wall = *wall;
    bool number = false;
    const double cover = file.Value(setting::kClearCover).value_or(QString()).toDouble(&number);
    // A cover edited beyond the range the batch tools take is not the engineer's choice.
    if (number && cover > 0 && cover <= kLargestClearCover) settings.clearCover = cover;
    loaded.inSheet = SwitchValue(setting::kInSheet, file.Value(setting::kInSheet));
    return loaded;
}

QString Utf16(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kTitleGroup =
    QString::fromUtf16(setting::kTitleGroup.data(), qsizetype(setting::kTitleGroup.size()));

// A name longer than the title block takes is cut, and said so.
std::string TitleField(const SettingsFile& file, std::string_view key) {
    const std::string text = file.Value(kTitleGroup, Utf16(key)).value_or(QString()).toStdString();
    if (CharacterCount(text) <= kLongestTitleField) return text;
    std::fprintf(
        stderr, "tavrel: settings file: %.*s holds %zu characters; the first %zu are used\n",
        static_cast<int>(key.size()), key.data(), CharacterCount(text), kLongestTitleField);
    return std::string(FirstCharacters(text, kLongestTitleField));
}

// Every field but the date, which is the day a document is made.
TitleBlock TitleOf(const SettingsFile& file) {
    TitleBlock title;
    for (const TitleFieldInfo& info : kTitleFields)
        if (info.text != &TitleBlock::date) title.*info.text = TitleField(file, info.key);
    return title;
}

// Removes every line of `keys`; the file is written only when it held one.
template <std::size_t N>
void Forget(const SettingKey (&keys)[N]) {
    SettingsFile file = ReadSettingsFile();
    if (file.problem || std::none_of(std::begin(keys), std::end(keys),
                                     [&](const SettingKey& key) { return file.Holds(key); }))
        return;
    for (const SettingKey& key : keys) file.Set(key, std::nullopt);
    WriteSettingsFile(file);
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

bool SwitchValue(const SettingKey& key, const std::optional<QString>& text) {
    const QString value =
        text.value_or(QString::fromUtf16(key.fallback.data(), qsizetype(key.fallback.size())));
    return value.compare(u"false", Qt::CaseInsensitive) != 0 && value != u"0" && !value.isEmpty();
}

QString SwitchText(bool on) { return on ? QStringLiteral(u"true") : QStringLiteral(u"false"); }

std::optional<QString> SaveCurrentDesignChoice(const CurrentDesignChoice& choice) {
    const CurrentDesignSettings& settings = choice.settings;
    SettingsFile file = ReadSettingsFile();
    const auto set = [&](const SettingKey& key, std::string_view value) {
        file.Set(key, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    };
    set(setting::kConcrete, InfoOf(settings.concrete).name);
    set(setting::kSteel, InfoOf(settings.steel).name);
    set(setting::kWallMaterial, InfoOf(settings.wall).key);
    file.Set(setting::kClearCover,
             settings.clearCover > 0
                 ? std::optional(QString::fromStdString(FormatPlainNumber(settings.clearCover)))
                 : std::nullopt);
    file.Set(setting::kInSheet, SwitchText(choice.inSheet));
    return WriteSettingsFile(file);
}

CheckSettings LoadCheckSettings() { return ChecksOf(ReadSettingsFile()); }

std::optional<QString> SaveCheckSettings(const CheckSettings& checks) {
    SettingsFile file = ReadSettingsFile();
    file.Set(setting::kRules, QString::fromUtf8(RuleSetKey(checks.rules)));
    file.Set(setting::kBlindingLayer, SwitchText(checks.blindingLayer));
    return WriteSettingsFile(file);
}

void ForgetCheckSettings() {
    const SettingKey keys[] = {setting::kRules, setting::kBlindingLayer};
    Forget(keys);
}

void ForgetCurrentDesignChoice() { Forget(kCurrentDesignKeys); }

TitleBlock LoadTitleBlock() { return TitleOf(ReadSettingsFile()); }

std::optional<QString> SaveTitleBlock(const TitleBlock& title, const TitleBlock& before) {
    SettingsFile file = ReadSettingsFile();
    bool changed = false;
    for (const TitleFieldInfo& info : kTitleFields) {
        if (info.text == &TitleBlock::date || title.*info.text == before.*info.text) continue;
        file.Set(kTitleGroup, Utf16(info.key), QString::fromStdString(title.*info.text));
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
