#include "loads_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "captions.h"
#include "loads_sheet.h"
#include "number_rules.h"
#include "settings_keys.h"
#include "sheet_pane.h"
#include "typed_number.h"
#include "window_model.h"
#include "window_settings.h"

namespace tavrel::ui {
namespace {

constexpr char kWindowTitle[] = "由荷载确定宽度";
constexpr char kRunCaption[] = "填入基底净反力并计算";
constexpr char kCustomSoil[] = "自定义（输入 η_b、η_d）";
const QString kSettingsGroup = setting::kSoil.Group();
const QString kSoilKey = setting::kSoil.Key();
constexpr const char* kCustomSoilName = "custom";
constexpr SoilRow kFirstSoil = SoilRow::Clay;

// A field's text that is no number: %1 the field, %2 the text.
constexpr char kEmpty[] = "请输入%1 的数值。";
constexpr char kNotANumber[] = "%1 应为数值，“%2”不是数值。";
constexpr char kComma[] = "%1 的小数点请用“.”，且不加千位分隔符：“%2”。";
constexpr char kFullWidth[] = "%1 请用半角字符（0-9 和 .）输入：“%2”。";
constexpr char kTooLarge[] = "%1 的数值过大。";

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The settings' key of a field: its option without the dashes, "gamma-m".
QString KeyOf(const LoadFieldInfo& info) { return Utf8(info.option.substr(2)); }

// What a value must be, for the line that refuses it; above its most, the
// whole range.
QString ValidRange(const LoadInputs& inputs, LoadField field) {
    const LoadFieldInfo& info = LoadFieldInfoOf(field);
    const QString most = QStringLiteral(u"不大于 ") + Utf8(FormatPlainNumber(info.most)) +
                         (info.unit.empty() ? QString() : QLatin1Char(' ') + Utf8(info.unit));
    const bool above = AboveMost(inputs, field);
    switch (RuleOf(field)) {
        case LoadRule::AtLeastZero:
            return QStringLiteral(u"应不小于 0") +
                   (above ? QStringLiteral(u" 且") + most : QString());
        case LoadRule::LoadsNotBothZero:
            return QStringLiteral(u"应不小于 0") +
                   (above ? QStringLiteral(u" 且") + most : QString()) +
                   QStringLiteral(u"，且 F_Gk + F_Qk 大于 0");
        case LoadRule::SafetyClass: return QStringLiteral(u"应为 1.1、1.0 或 0.9");
        case LoadRule::AboveZero: break;
    }
    return QStringLiteral(u"应大于 0") + (above ? QStringLiteral(u" 且") + most : QString());
}

QString FieldName(const LoadFieldInfo& info) {
    return Utf8(info.caption) + QLatin1Char(' ') + Utf8(info.symbol);
}

// Why a field's text is no number it takes, for the same reasons the batch
// tools give.
QString RefusalText(const LoadFieldInfo& info, NumberRefusal refusal, const QString& text) {
    const char* words = kNotANumber;
    switch (refusal) {
        case NumberRefusal::Empty: words = kEmpty; break;
        case NumberRefusal::Comma: words = kComma; break;
        case NumberRefusal::FullWidth: words = kFullWidth; break;
        case NumberRefusal::TooLarge: words = kTooLarge; break;
        case NumberRefusal::NotANumber: break;
    }
    const QString said = QString::fromUtf8(words);
    // One pass over both: a %-sign in the typed text stays as typed.
    return refusal == NumberRefusal::Empty || refusal == NumberRefusal::TooLarge
               ? said.arg(FieldName(info))
               : said.arg(FieldName(info), text.trimmed());
}

}  // namespace

LoadsWindow::LoadsWindow(WindowModel& model, QWidget* parent)
    : QWidget(parent, Qt::Window), m_model(model) {
    setObjectName(QStringLiteral("LoadsWindow"));
    setWindowTitle(QString::fromUtf8(kWindowTitle));

    auto* form = new QFormLayout;
    m_soil = new QComboBox(this);
    m_soil->setObjectName(QStringLiteral("Soil"));
    for (const SoilRowInfo& row : kSoilRows)
        m_soil->addItem(Utf8(row.description) + QStringLiteral(u"（η_b = %1，η_d = %2）")
                                                    .arg(Utf8(FormatPlainNumber(row.etaB)),
                                                         Utf8(FormatPlainNumber(row.etaD))),
                        Utf8(row.name));
    m_soil->addItem(QString::fromUtf8(kCustomSoil), QString::fromLatin1(kCustomSoilName));
    m_soil->setAccessibleName(QStringLiteral(u"基底以下土"));
    // The table's longest rows would take the steps' room; the list opens wide enough.
    m_soil->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_soil->setMinimumContentsLength(22);
    m_soil->view()->setMinimumWidth(m_soil->view()->sizeHintForColumn(0));
    for (const LoadFieldInfo& info : kLoadFields) {
        auto* field = new QLineEdit(Utf8(info.initialText), this);
        field->setObjectName(KeyOf(info));
        field->setAccessibleName(FieldName(info));
        m_fields[static_cast<std::size_t>(info.field)] = field;
        QString label = FieldName(info);
        if (!info.unit.empty()) label += QStringLiteral(" (") + Utf8(info.unit) + QLatin1Char(')');
        // The soil chooses η_b and η_d: it stands just above them.
        if (info.field == LoadField::EtaB) form->addRow(QStringLiteral(u"基底以下土"), m_soil);
        form->addRow(label, field);
    }
    m_fields[static_cast<std::size_t>(LoadField::GammaG)]->setToolTip(
        QStringLiteral(u"基础及其上回填土的平均重度，一般取 20；地下水位以下取 10"));
    m_fields[static_cast<std::size_t>(LoadField::Gamma)]->setToolTip(
        QStringLiteral(u"地下水位以下取有效重度"));

    m_steps = new SheetPane(this);
    m_steps->setObjectName(QStringLiteral("LoadsSteps"));
    m_steps->setAccessibleName(QStringLiteral(u"计算过程"));
    m_run = new QPushButton(QString::fromUtf8(kRunCaption), this);
    m_run->setObjectName(QStringLiteral("RunOnNetPressure"));
    m_run->setAutoDefault(true);

    auto* inputs = new QVBoxLayout;
    inputs->addLayout(form);
    inputs->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(inputs);
    columns->addWidget(m_steps, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // Remembered: the soil first, as it fills η_b and η_d, which may have
    // been typed over.
    const std::optional<QString> soil = LoadSetting(kSettingsGroup, kSoilKey);
    const int soilIndex = soil ? m_soil->findData(*soil) : -1;
    m_soil->setCurrentIndex(soilIndex >= 0 ? soilIndex : static_cast<int>(kFirstSoil));
    TakeSoil(m_soil->currentIndex());
    for (const LoadFieldInfo& info : kLoadFields)
        if (const std::optional<QString> text = LoadSetting(kSettingsGroup, KeyOf(info)))
            m_fields[static_cast<std::size_t>(info.field)]->setText(*text);

    connect(m_soil, &QComboBox::activated, this, &LoadsWindow::TakeSoil);
    for (QLineEdit* field : m_fields)
        connect(field, &QLineEdit::textChanged, this, &LoadsWindow::Update);
    connect(m_run, &QPushButton::clicked, this, &LoadsWindow::RunOnNetPressure);
    // The table's end is the last run's.
    connect(&m_model, &WindowModel::RunChanged, this, &LoadsWindow::Update);
    Update();

    const QFontMetrics metrics(font());
    resize(metrics.averageCharWidth() * 160, metrics.height() * 30);
}

void LoadsWindow::TakeSoil(int index) {
    // The row's whole words, which the box may cut short.
    m_soil->setToolTip(m_soil->currentText());
    if (index < 0 || index >= static_cast<int>(kSoilRows.size())) return;
    const SoilRowInfo& row = kSoilRows[static_cast<std::size_t>(index)];
    m_fields[static_cast<std::size_t>(LoadField::EtaB)]->setText(Utf8(FormatPlainNumber(row.etaB)));
    m_fields[static_cast<std::size_t>(LoadField::EtaD)]->setText(Utf8(FormatPlainNumber(row.etaD)));
}

QString LoadsWindow::ReadInputs(LoadInputs& inputs) const {
    const int soil = m_soil->currentIndex();
    if (soil >= 0 && soil < static_cast<int>(kSoilRows.size()))
        inputs.soil = kSoilRows[static_cast<std::size_t>(soil)].row;
    for (const LoadFieldInfo& info : kLoadFields) {
        const QString text = m_fields[static_cast<std::size_t>(info.field)]->text();
        const TypedNumber number = ReadTypedNumber(text.toStdString());
        if (number.refusal) return RefusalText(info, *number.refusal, text);
        inputs.*LoadFieldValue(info.field) = number.value;
    }
    if (const std::optional<LoadField> invalid = InvalidLoadField(inputs))
        return FieldName(LoadFieldInfoOf(*invalid)) + QLatin1Char(' ') +
               ValidRange(inputs, *invalid) + QStringLiteral(u"。");
    return {};
}

void LoadsWindow::Update() {
    LoadInputs inputs;
    const QString problem = ReadInputs(inputs);
    m_design.reset();
    if (!problem.isEmpty()) {
        m_steps->ShowText(problem);
    } else {
        m_design = WidthFromLoads(inputs, m_model.TableEnd());
        m_steps->ShowSheet(LoadsSheet(*m_design),
                           QStringLiteral("<p><b>") +
                               QString::fromStdString(LoadsResultLine(*m_design)).toHtmlEscaped() +
                               QStringLiteral("</b></p>"));
    }
    m_run->setEnabled(m_design && m_design->width);
}

void LoadsWindow::RunOnNetPressure() {
    if (!m_design || !m_design->width) return;
    Remember();
    m_model.RunFromLoads(*m_design);
}

void LoadsWindow::Remember() const {
    m_model.TellIfNotKept(SaveSetting(kSettingsGroup, kSoilKey, m_soil->currentData().toString()));
    for (const LoadFieldInfo& info : kLoadFields)
        m_model.TellIfNotKept(SaveSetting(kSettingsGroup, KeyOf(info),
                                          m_fields[static_cast<std::size_t>(info.field)]->text()));
}

void LoadsWindow::hideEvent(QHideEvent* event) {
    Remember();
    QWidget::hideEvent(event);
}

void AddLoadsAction(QWidget& window, QTreeWidget& list, WindowModel& model) {
    auto* open = new QAction(QString::fromUtf8(kLoadsCaption), &list);
    open->setObjectName(QStringLiteral("LoadsAction"));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    open->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(open, &QAction::triggered, &list, [&window, &model] {
        // One window, made when first asked for.
        auto* loads = window.findChild<LoadsWindow*>(QString(), Qt::FindDirectChildrenOnly);
        if (!loads) loads = new LoadsWindow(model, &window);
        loads->show();
        loads->raise();
        loads->activateWindow();
    });
    list.addAction(open);
}

}  // namespace tavrel::ui
