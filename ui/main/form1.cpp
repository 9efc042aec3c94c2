#include "form1.h"

#include <exception>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include <QCheckBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

#include "box_hints.h"
#include "box_inputs.h"
#include "calculation_run.h"
#include "captions.h"
#include "failure.h"
#include "failure_text.h"
#include "input_boxes.h"
#include "input_notice.h"
#include "list_actions.h"
#include "project_link.h"
#include "results_list.h"
#include "run_record.h"
#include "save_dialog.h"
#include "status_bar.h"
#include "window_keys.h"
#include "window_layout.h"
#include "window_model.h"
#include "window_settings.h"

#include "tavrel.xpm"

namespace tavrel::ui {
namespace {

// The client area above the status bar, without frame and title bar; with
// the status bar it is 5835 twips high.
constexpr int kClientWidthTwips = 7965;
constexpr int kAboveStatusBarTwips = 5580;

template <typename Widget>
Widget* Place(DrawnLayout& layout, Widget* widget, std::string_view name, TwipsRect where,
              Qt::Orientations grows = {}) {
    widget->setObjectName(QString::fromLatin1(name));
    layout.Add(widget, where, grows);
    return widget;
}

// For screen readers: what the control is and what it does.
void Describe(QWidget& control, const QString& name, const char* description) {
    control.setAccessibleName(name);
    control.setAccessibleDescription(QString::fromUtf8(description));
}

QLabel* MakeLabel(DrawnLayout& layout, const char* name, TwipsRect where, const char* caption) {
    auto* label = new QLabel(QString::fromUtf8(caption), layout.parentWidget());
    Place(layout, label, name, where);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* MakeBox(DrawnLayout& layout, const InputBoxInfo& info, TwipsRect where) {
    auto* box = new QLineEdit(QString::fromUtf8(info.initialText), layout.parentWidget());
    Place(layout, box, info.name, where);
    // The default cap of 32767 characters would cut a pasted text short.
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The caption names the range and whether width or height; the hint
    // says what the box holds and the values that work, to the eye and to a
    // screen reader alike.
    box->setAccessibleName(QString::fromUtf8(info.caption));
    const QString hint = QString::fromStdString(BoxHint(info.box));
    box->setToolTip(hint);
    box->setAccessibleDescription(hint);
    return box;
}

QPushButton* MakeButton(DrawnLayout& layout, const char* name, TwipsRect where, const char* caption,
                        const char* description) {
    auto* button = new QPushButton(QString::fromUtf8(caption), layout.parentWidget());
    Place(layout, button, name, where);
    // Outside a dialog no button is the window's default; auto-default only
    // makes Enter click the button that has the focus, as Space does.
    button->setAutoDefault(true);
    button->setDefault(false);
    Describe(*button, button->text(), description);
    return button;
}

}  // namespace

Form1::Form1(ChooseReportFile chooser, ShowWarning warn, QWidget* parent)
    : QMainWindow(parent),
      m_chooser(std::move(chooser)),
      m_warn(std::move(warn)),
      m_model(new WindowModel(this)) {
    if (!m_chooser) m_chooser = SaveDialogChooser(this);
    if (!m_warn) m_warn = ShowWarningBox;

    setWindowTitle(QString::fromUtf8(kTitle));
    setWindowIcon(QIcon(QPixmap(tavrel_xpm)));

    auto* client = new QWidget(this);
    setCentralWidget(client);
    auto& layout = *new DrawnLayout(client, QSize(kClientWidthTwips, kAboveStatusBarTwips));

    // Created in focus order; the labels take no focus.
    m_command1 = MakeButton(layout, "Command1", {6840, 120, 855, 375}, kCommand1Caption,
                            kCommand1Description);
    m_command3 = MakeButton(layout, "Command3", {6840, 600, 855, 375}, kCommand3Caption,
                            kCommand3Description);
    // Each box in the drawn grid, in kInputBoxes order; the range boxes hold
    // width left, height right.
    const std::array<TwipsRect, 9> boxPlaces = {{
        {1560, 120, 735, 375},  // Text1
        {1560, 480, 735, 375},  // Text2
        {5880, 120, 735, 270},  // Text10
        {2520, 120, 615, 270},  // Text3
        {4080, 120, 735, 270},  // Text4
        {2520, 360, 615, 270},  // Text5
        {4080, 360, 735, 270},  // Text6
        {2520, 600, 615, 270},  // Text7
        {4080, 600, 735, 270},  // Text8
    }};
    for (const InputBoxInfo& info : kInputBoxes) {
        const std::size_t at = IndexOf(info.box);
        m_boxes[at] = MakeBox(layout, info, boxPlaces[at]);
    }
    // The list takes all the room that the window gains.
    m_listView1 = new QTreeWidget(client);
    SetUpResultList(*m_listView1);
    Place(layout, m_listView1, "ListView1", {0, 1080, 7935, 4455}, Qt::Horizontal | Qt::Vertical);
    Describe(*m_listView1, QString::fromUtf8(kListName), kListDescription);
    m_check1 = Place(layout, new QCheckBox(QString::fromUtf8(kCheck1Caption), client), "Check1",
                     {5160, 600, 1095, 255});
    Describe(*m_check1, m_check1->text(), kCheck1Description);

    MakeLabel(layout, "Label1", {240, 120, 975, 495}, kLabel1Caption);
    MakeLabel(layout, "Label2", {240, 600, 855, 495}, kLabel2Caption);
    MakeLabel(layout, "Label3", {3240, 360, 855, 735}, kLabel3Caption);
    MakeLabel(layout, "Label4", {5160, 240, 615, 255}, kLabel4Caption);

    auto* statusBar = new ClockStatusBar(this);
    statusBar->setObjectName(QStringLiteral(u"StatusBar1"));
    setStatusBar(statusBar);

    const auto box = [this](InputBox b) { return m_boxes[IndexOf(b)]; };
    const std::initializer_list<QWidget*> focusOrder = {m_command1,
                                                        m_command3,
                                                        box(InputBox::Pressure),
                                                        box(InputBox::Wall),
                                                        box(InputBox::Width1),
                                                        box(InputBox::Height1),
                                                        box(InputBox::Width2),
                                                        box(InputBox::Height2),
                                                        box(InputBox::Width3),
                                                        box(InputBox::Height3),
                                                        box(InputBox::Cover),
                                                        m_listView1,
                                                        m_check1};
    for (auto it = focusOrder.begin(); it + 1 != focusOrder.end(); ++it) setTabOrder(it[0], it[1]);
    m_command1->setFocus();

    AddListActions(*this, *m_listView1, *m_model, m_warn);
    AddRunKeys(*this, *m_command1);
    AddContextMenuKey(*m_listView1);
    connect(m_model, &WindowModel::SettingsNotKept, this, [this](const QString& reason) {
        m_warn(this, QStringLiteral(u"设置无法保存，下次启动时不会记住：%1\n（%2）")
                         .arg(reason, QDir::toNativeSeparators(SettingsPath())));
    });
    new ProjectLink(
        *this, m_boxes, *m_listView1, *m_model, [this] { Command1_Click(); }, m_warn);

    // A run from the loads: their net pressure in its box, as if typed, and
    // the model told of every later change there.
    QLineEdit* pressure = m_boxes[IndexOf(InputBox::Pressure)];
    connect(m_model, &WindowModel::PressureTextRequested, pressure, &QLineEdit::setText);
    connect(pressure, &QLineEdit::textChanged, m_model, &WindowModel::PressureTextChanged);
    connect(m_model, &WindowModel::RunRequested, this, &Form1::Command1_Click);
    connect(m_command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(m_command3, &QPushButton::clicked, this, &Form1::Command3_Click);

    // As large as the font needs and no larger; the layout keeps it from
    // ever getting smaller.
    resize(sizeHint());
}

void Form1::Command1_Click() {
    const BoxInputs inputs(m_boxes, *m_check1);
    ResultListRows rows(*m_listView1);
    RunRecord record;
    std::optional<std::string> failure;
    m_model->BeginRun();
    {
        // Scoped so that a report left open by a failure is closed before
        // anyone is told about it.
        ReportFile report(m_chooser);
        try {
            CalculationRun(inputs, rows, report, record);
        } catch (const CalculationFailure& error) {
            failure = FailureText(error.Facts());
        } catch (const std::exception& error) {
            failure = UnexpectedFailureText(error);
        }
    }
    // The rows made before a failure stay, and show behind the warning.
    rows.Flush();
    const QString warning = QString::fromStdString(WarningAfterRun(failure, BoxNotices(inputs)));
    m_model->SetRun(std::move(record), warning);
    if (!warning.isEmpty()) m_warn(this, warning);
}

void Form1::Command3_Click() { close(); }

}  // namespace tavrel::ui
