/*
 * Turns the edit area's selection into a table from a non-modal dialog with two tabs. On the
 * fixed-width tab the user marks fields in the first line with the mouse or the spinners, and Add
 * stores them as rows of `list_`. Start then feeds those rows and the selection captured at
 * opening to gdgd, appends the table and writes sums back into the list. On the delimiter tab a
 * radio option or typed text picks the delimiter, a preview shows the first line split by "|", and
 * Start hands the current selection to text2table. showTextToTableDialog requires a selection and
 * replaces any open dialog, since each dialog holds its own copy of the selection.
 */
#include "dialogs/text_to_table_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <vector>

#include "commands/command_guard.h"
#include "convert/vertical_text.h"
#include "editor/edit_area.h"
#include "platform/dialog_registry.h"
#include "commands/single_dialog.h"
#include "commands/workbench.h"
#include "platform/qt_text.h"
#include "platform/dialog_style.h"
#include "platform/digit_box.h"
#include "edit/text_command.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"
#include "table/fixed_width_table.h"
#include "table/text2table.h"
#include "text/compare.h"
#include "text/lines.h"

namespace moravel::app {

namespace {

constexpr std::u16string_view kTitle = u"   将文本转换为表格";
constexpr std::u16string_view kNoSelectionMessage = u"   请在主窗口中选中需要转换为表格的文本后再打开本功能!   ";
constexpr std::u16string_view kAdd = u"添加(&A)";
constexpr std::u16string_view kModify = u"修改(&A)";
constexpr std::u16string_view kNoQualifier = u"{无}";
// Top of the field-width spinner's range.
constexpr int kMaxFieldWidth = 100;

// The delimiter each option stands for; the last one is typed by the user.
constexpr std::u16string_view kOptionDelimiters[] = {u"\t", u";", u",", u" "};

// A number box read as the leading number it starts with, rounded.
long long boxNumber(const QLineEdit* box) { return readGridNumber(toU16(box->text())); }

// A 16-bit count, as the table conversion takes its rule counts.
int shortNumber(const QLineEdit* box) { return int(std::clamp<long long>(boxNumber(box), -32768, 32767)); }

// A vertical scroll bar used as an up/down control. A page step of 1 makes clicks in the trough
// step by one as well.
QScrollBar* spinner(QWidget* parent, const QString& name, int max)
{
    auto* s = new QScrollBar(Qt::Vertical, parent);
    s->setObjectName(name);
    // The up arrow counts up.
    s->setInvertedAppearance(true);
    s->setRange(0, max);
    s->setSingleStep(1);
    s->setPageStep(1);
    s->setFixedHeight(28);
    // Reachable with Tab; the arrow keys step it.
    s->setFocusPolicy(Qt::StrongFocus);
    return s;
}

// A 48-pixel box filtered by makeDigitBox.
QLineEdit* numberBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QLineEdit(text, parent);
    b->setObjectName(name);
    b->setFixedWidth(48);
    makeDigitBox(*b);
    return b;
}

}  // namespace

// The selection is moved into `selection_`, and the fixed-width conversion uses this copy rather
// than rereading the edit area.
TextToTableDialog::TextToTableDialog(Workbench& w, std::u16string selection)
    : QDialog(&w),
      w_(w),
      selection_(std::move(selection))
{
    setObjectName(QStringLiteral("Frmwbbg"));
    setWindowTitle(qs(kTitle));
    setWindowIcon(w.windowIcon());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    // With no lines, firstLine_ is empty. The line count is clamped to INT_MAX because Qt ranges
    // take int.
    const std::vector<std::u16string_view> lines = splitLineViews(selection_);
    firstLine_ = lines.empty() ? std::u16string() : std::u16string(lines.front());
    const int lineCount = int(std::min<std::size_t>(lines.size(), std::size_t(INT_MAX)));

    // FixedWidthTab and DelimiterTab are used as tab indices, so they must match this order of
    // addTab.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabStrip1"));
    tabs_->addTab(buildFixedWidthTab(), qs(u"固定宽度(&G)"));
    tabs_->setTabToolTip(FixedWidthTab, qs(u"由用户决定表格各列宽度"));
    tabs_->addTab(buildDelimiterTab(), qs(u"分隔符号(&F)"));
    tabs_->setTabToolTip(DelimiterTab, qs(u"用分隔符如逗号、制表位等分隔各字段"));
    tabs_->setCurrentIndex(FixedWidthTab);

    // The first line in both samples; the spinners' ranges from the selection.
    txtgd_[2]->setText(toQString(firstLine_));
    // The caret is put at 0 so a long first line shows its start.
    txtgd_[2]->setCursorPosition(0);
    // The start spinner runs from 0 to the first line's length, with 1 as the first character.
    // Setting the value writes "1" into the start box through valueChanged.
    vscroll1_[0]->setRange(0, int(std::min<std::size_t>(firstLine_.size(), std::size_t(INT_MAX))));
    vscroll1_[0]->setValue(1);
    // The row-rule spinner's maximum is one less than the line count; for example, 5 lines give 0
    // to 4.
    vshl_[0]->setRange(0, std::max(0, lineCount - 1));
    // The usual source is a spreadsheet copy: tab-separated cells.
    optfgh_[TabKey]->setChecked(true);

    cmdbg_[0] = new QPushButton(qs(u"开始制表(&O)"), this);
    cmdbg_[0]->setObjectName(QStringLiteral("Cmdbg0"));
    cmdbg_[1] = new QPushButton(qs(u"关闭(&E)"), this);
    cmdbg_[1]->setObjectName(QStringLiteral("Cmdbg1"));
    // Start runs under runGuarded with the workbench.
    connect(cmdbg_[0], &QPushButton::clicked, this, [this] { runGuarded(w_, [this] { start(); }); });
    connect(cmdbg_[1], &QPushButton::clicked, this, &QDialog::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdbg_[0]);
    buttons->addWidget(cmdbg_[1]);
    auto* column = new QVBoxLayout(this);
    column->addWidget(tabs_);
    column->addLayout(buttons);
    makeFixedDialog(*this);
}

QWidget* TextToTableDialog::buildFixedWidthTab()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    auto* sample = new QLineEdit(page);
    sample->setObjectName(QStringLiteral("Txtgd2"));
    sample->setToolTip(qs(u"首行文字，从左至右选取，拖动鼠标即可在下面显示起始位置和字段宽度，点击添加即可确定一个字段"));
    // A fixed-pitch CJK face at 10.5 pt, so character positions read as columns.
    QFont f = editAreaFont();
    f.setPixelSize(14);
    sample->setFont(f);
    sample->setMinimumWidth(420);
    // Shows the first line for marking with the mouse; takes no typing.
    sample->setReadOnly(true);
    txtgd_[2] = sample;
    grid->addWidget(sample, 0, 0, 1, 6);

    // The boxes start at "1" and "2" to match the start spinner's value 1 set in the constructor
    // and the width spinner's value 2.
    txtgd_[0] = numberBox(page, QStringLiteral("Txtgd0"), QStringLiteral("1"));
    txtgd_[1] = numberBox(page, QStringLiteral("Txtgd1"), QStringLiteral("2"));
    vscroll1_[0] = spinner(page, QStringLiteral("VScroll10"), 0);
    vscroll1_[1] = spinner(page, QStringLiteral("VScroll11"), kMaxFieldWidth);
    vscroll1_[1]->setValue(2);
    auto* startLabel = new QLabel(qs(u"起始位置："), page);
    startLabel->setObjectName(QStringLiteral("Labb2"));
    auto* widthLabel = new QLabel(qs(u"字段宽度："), page);
    widthLabel->setObjectName(QStringLiteral("Labb3"));
    grid->addWidget(startLabel, 1, 0);
    grid->addWidget(txtgd_[0], 1, 1);
    grid->addWidget(vscroll1_[0], 1, 2);
    grid->addWidget(widthLabel, 1, 3);
    grid->addWidget(txtgd_[1], 1, 4);
    grid->addWidget(vscroll1_[1], 1, 5);
    // Tab goes from each box to its spinner.
    QWidget::setTabOrder(txtgd_[0], vscroll1_[0]);
    QWidget::setTabOrder(vscroll1_[0], txtgd_[1]);
    QWidget::setTabOrder(txtgd_[1], vscroll1_[1]);
    // The link runs one way: moving a spinner rewrites its box, but typing in a box does not move
    // the spinner. addOrModify reads the boxes.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = txtgd_[std::size_t(i)];
        connect(vscroll1_[std::size_t(i)], &QScrollBar::valueChanged, box,
                [box](int v) { box->setText(QString::number(v)); });
    }

    chkgd_[1] = new QCheckBox(qs(u"是否参与统计(&E)"), page);
    chkgd_[1]->setObjectName(QStringLiteral("Chkgd1"));
    chkgd_[1]->setToolTip(qs(u"目前仅支持一列统计，多列无效"));
    chkgd_[0] = new QCheckBox(qs(u"追加/修改(&E)"), page);
    chkgd_[0]->setObjectName(QStringLiteral("Chkgd0"));
    cmdgd_[0] = new QPushButton(qs(kAdd), page);
    cmdgd_[0]->setObjectName(QStringLiteral("Cmdgd0"));
    cmdgd_[1] = new QPushButton(qs(u"删除(&D)"), page);
    cmdgd_[1]->setObjectName(QStringLiteral("Cmdgd1"));
    grid->addWidget(chkgd_[1], 2, 0, 1, 2);
    grid->addWidget(chkgd_[0], 2, 2, 1, 2);
    grid->addWidget(cmdgd_[0], 2, 4);
    grid->addWidget(cmdgd_[1], 2, 5);
    // In modify mode the button's caption changes, and the button is re-enabled in case the end of
    // the line had disabled it.
    connect(chkgd_[0], &QCheckBox::toggled, this, [this](bool modify) {
        cmdgd_[0]->setText(qs(modify ? kModify : kAdd));
        if (modify)
            cmdgd_[0]->setEnabled(true);
    });
    connect(cmdgd_[0], &QPushButton::clicked, this, [this] { addOrModify(); });
    connect(cmdgd_[1], &QPushButton::clicked, this, [this] { deleteField(); });

    list_ = new QTreeWidget(page);
    list_->setObjectName(QStringLiteral("List"));
    list_->setToolTip(qs(u"如果要修改的话，请删除后重新添加"));
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The column constants (NumberColumn, StartColumn, WidthColumn, FieldColumn, SummedColumn,
    // SumColumn) index these headers in order.
    list_->setHeaderLabels({qs(u"列号"), qs(u"起始位置"), qs(u"宽度"), qs(u"字段"), qs(u"统计"), qs(u"统计结果")});
    list_->setMinimumHeight(140);
    grid->addWidget(list_, 3, 0, 1, 6);
    // A selected row is loaded into the spinners only in modify mode. Otherwise selecting a row
    // leaves the boxes as they are.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { loadSelectedField(); });

    // Mouse marking in the sample line; the key rule of the three boxes.
    for (QLineEdit* box : txtgd_)
        box->installEventFilter(this);
    return page;
}

QWidget* TextToTableDialog::buildDelimiterTab()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);

    // The delimiter preview is read-only. Selecting text in it with the mouse picks the delimiter
    // (previewMouseReleased).
    txtfh_[1] = new QLineEdit(page);
    txtfh_[1]->setObjectName(QStringLiteral("Txtfh1"));
    txtfh_[1]->setReadOnly(true);
    txtfh_[1]->setMinimumWidth(420);
    txtfh_[1]->installEventFilter(this);
    grid->addWidget(txtfh_[1], 0, 0, 1, 6);

    constexpr std::u16string_view captions[] = {u"Tab 键(&T)", u"分号(&F)", u"逗号(&D)", u"空格(&K)", u"其它(&Q)"};
    for (int i = 0; i < 5; ++i) {
        auto* option = new QRadioButton(qs(captions[i]), page);
        option->setObjectName(QStringLiteral("Optfgh%1").arg(i));
        optfgh_[std::size_t(i)] = option;
        grid->addWidget(option, 1, i);
        // Only the option turning on refreshes, so one change of option refreshes once rather than
        // twice.
        connect(option, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                refreshPreview();
        });
    }
    optfgh_[TabKey]->setToolTip(qs(u"从WORD、EXCE、ACCESS、WPS等软件复制的表格一般用此分隔符分隔数据"));
    txtfh_[0] = new QLineEdit(QStringLiteral("|"), page);
    txtfh_[0]->setObjectName(QStringLiteral("Txtfh0"));
    txtfh_[0]->setFixedWidth(60);
    grid->addWidget(txtfh_[0], 1, 5);
    // textEdited fires for typing only, not for setText. Empty text is ignored. When Other is not
    // yet checked, checking it refreshes the preview through its toggled handler.
    connect(txtfh_[0], &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.isEmpty())
            return;
        if (optfgh_[Other]->isChecked())
            refreshPreview();  // the preview follows every keystroke
        else
            optfgh_[Other]->setChecked(true);
    });

    auto* qualifierLabel = new QLabel(qs(u"字段标记："), page);
    qualifierLabel->setObjectName(QStringLiteral("Labb0"));
    combfh_ = new QComboBox(page);
    combfh_->setObjectName(QStringLiteral("Combfh"));
    combfh_->setEditable(true);
    // Double quote, single quote, or the marker for no qualifier. The combo is editable, so typed
    // text is also used in the preview.
    combfh_->addItems({QStringLiteral("\""), QStringLiteral("'"), qs(kNoQualifier)});
    combfh_->setCurrentIndex(0);
    qualifierLabel->setBuddy(combfh_);
    grid->addWidget(qualifierLabel, 2, 0);
    grid->addWidget(combfh_, 2, 1);
    connect(combfh_, &QComboBox::currentTextChanged, this, [this] { refreshPreview(); });

    constexpr std::u16string_view rules[] = {u"同行连续分隔符视为与前单元格合并(&G)", u"同列上下行数据相同视为合并单元格(&C)"};
    constexpr std::u16string_view countLabels[] = {u"此规则适用于表格前几行：", u"此规则适用于表格前几列："};
    // The two count labels get the object names Labb1 and Labb4.
    constexpr int labelNumbers[] = {1, 4};
    for (int i = 0; i < 2; ++i) {
        auto* rule = new QCheckBox(qs(rules[i]), page);
        rule->setObjectName(QStringLiteral("Chkfg%1").arg(i));
        chkfg_[std::size_t(i)] = rule;
        auto* label = new QLabel(qs(countLabels[i]), page);
        label->setObjectName(QStringLiteral("Labb%1").arg(labelNumbers[i]));
        QLineEdit* box = numberBox(page, QStringLiteral("Txthl%1").arg(i), QStringLiteral("0"));
        txthl_[std::size_t(i)] = box;
        // Both ranges start at 0. The constructor sets `vshl_[0]` from the line count, and
        // refreshPreview sets `vshl_[1]` from the number of preview pieces.
        vshl_[std::size_t(i)] = spinner(page, QStringLiteral("VShl%1").arg(i), 0);
        connect(vshl_[std::size_t(i)], &QScrollBar::valueChanged, box, [box](int v) { box->setText(QString::number(v)); });
        grid->addWidget(rule, 3 + i, 0, 1, 3);
        grid->addWidget(label, 3 + i, 3);
        grid->addWidget(box, 3 + i, 4);
        grid->addWidget(vshl_[std::size_t(i)], 3 + i, 5);
    }
    return page;
}

bool TextToTableDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == txtgd_[0] || watched == txtgd_[1]) {
        // Digits only, and a digit only while the box holds at most one.
        const QString current = static_cast<QLineEdit*>(watched)->text();
        // A digit is allowed only when the box is empty or holds a single digit, so typing reaches
        // at most two digits. For example, "7" may become "75", but "75" takes no more digits.
        const bool roomForDigit =
            current.isEmpty() || (current.size() == 1 && current[0] >= QLatin1Char('0') && current[0] <= QLatin1Char('9'));
        if (digitBoxDrops(*event, roomForDigit))
            return true;
    }
    if (watched == txtgd_[2] && type == QEvent::MouseButtonPress) {
        // The press is delivered to the line edit before it is read, and true is returned so the
        // edit does not get it a second time.
        txtgd_[2]->event(event);  // the caret moves first
        sampleMousePressed();
        return true;
    }
    if (watched == txtgd_[2] && type == QEvent::MouseButtonRelease) {
        txtgd_[2]->event(event);
        sampleMouseReleased();
        return true;
    }
    if (watched == txtfh_[1] && type == QEvent::MouseButtonRelease) {
        txtfh_[1]->event(event);
        previewMouseReleased();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Values outside a spinner's range are clamped into it by the spinner.
void TextToTableDialog::sampleMousePressed() { vscroll1_[0]->setValue(txtgd_[2]->cursorPosition() + 1); }

// For example, dragging over 4 characters sets width 4. The width spinner keeps the value within 0
// to 100.
void TextToTableDialog::sampleMouseReleased() { vscroll1_[1]->setValue(int(txtgd_[2]->selectedText().size())); }

void TextToTableDialog::addOrModify()
{
    FixedWidthField field;
    field.start = boxNumber(txtgd_[0]);
    field.width = boxNumber(txtgd_[1]);
    field.summed = chkgd_[1]->isChecked();
    // A start before the first character takes nothing; a field needs a
    // place of its own.
    if (field.start < 1 || field.width < 0)
        return;
    const bool modify = chkgd_[0]->isChecked();
    // Modify mode needs a selected row to change.
    QTreeWidgetItem* target = modify ? list_->currentItem() : nullptr;
    if (modify && !target)
        return;
    bool taken = false;
    // The target row is skipped, so a modified row may keep its own start without counting as a
    // clash.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list_->topLevelItem(i);
        if (row != target && row->text(StartColumn).toLongLong() == field.start)
            taken = true;
    }
    // A start that already has its field changes no row; when adding, the
    // start still moves on past it.
    if (taken && modify)
        return;
    if (!taken) {
        QTreeWidgetItem* row = target;
        if (!row) {
            row = new QTreeWidgetItem(list_);
            // A new row is numbered with the count after it was added, which makes the numbering
            // 1-based.
            row->setText(NumberColumn, QString::number(list_->topLevelItemCount()));
        }
        row->setText(StartColumn, QString::number(field.start));
        row->setText(WidthColumn, QString::number(field.width));
        // The field column shows what this field cuts from the first line.
        row->setText(FieldColumn, toQString(fieldText(firstLine_, field)));
        row->setText(SummedColumn, field.summed ? QStringLiteral("1") : QStringLiteral("0"));
    }
    // Modify mode leaves the start box where it is.
    if (modify)
        return;
    // On to the next field, or no more room on the line.
    if (static_cast<unsigned long long>(field.start) >= firstLine_.size()) {
        cmdgd_[0]->setEnabled(false);
    } else {
        vscroll1_[0]->setValue(int(std::min<long long>(field.start + field.width, INT_MAX)));
        cmdgd_[0]->setEnabled(true);
    }
}

void TextToTableDialog::deleteField()
{
    // Deleting the current item removes its row. With no current item, this deletes a null pointer
    // and does nothing.
    delete list_->currentItem();
    cmdgd_[0]->setEnabled(true);
}

void TextToTableDialog::loadSelectedField()
{
    const QTreeWidgetItem* row = list_->currentItem();
    if (!row || !chkgd_[0]->isChecked())
        return;
    vscroll1_[0]->setValue(row->text(StartColumn).toInt());
    vscroll1_[1]->setValue(row->text(WidthColumn).toInt());
}

// Returns the first checked predefined option, or else the typed text when Other is checked, or
// else an empty string when no option is checked.
std::u16string TextToTableDialog::chosenDelimiter() const
{
    for (int i = 0; i < Other; ++i)
        if (optfgh_[std::size_t(i)]->isChecked())
            return std::u16string(kOptionDelimiters[i]);
    if (optfgh_[Other]->isChecked())
        return toU16(txtfh_[0]->text());
    return {};
}

void TextToTableDialog::refreshPreview()
{
    std::u16string preview = firstLine_;
    const std::u16string delimiter = chosenDelimiter();
    // An empty delimiter leaves the line unsplit.
    if (!delimiter.empty())
        preview = replaceAll(preview, delimiter, u"|", CompareMode::Text);
    const std::u16string qualifier = toU16(combfh_->currentText());
    // Any qualifier other than the no-qualifier marker, typed ones included, is removed from the
    // preview.
    if (!qualifier.empty() && qualifier != kNoQualifier)
        preview = replaceAll(preview, qualifier, u"");
    txtfh_[1]->setText(toQString(preview));
    txtfh_[1]->setCursorPosition(0);
    const std::size_t pieces = splitOn(preview, u"|").size();
    // The column-rule spinner's maximum is the number of pieces minus one; for example, "a|b|c"
    // gives 0 to 2.
    vshl_[1]->setRange(0, int(std::min<std::size_t>(pieces, std::size_t(INT_MAX))) - 1);
}

void TextToTableDialog::previewMouseReleased()
{
    const std::u16string picked = toU16(txtfh_[1]->selectedText());
    for (int i = 0; i < Other; ++i) {
        // Selecting a tab, semicolon, comma or space checks that option, and its toggled handler
        // refreshes the preview.
        if (picked == kOptionDelimiters[i]) {
            optfgh_[std::size_t(i)]->setChecked(true);
            return;
        }
    }
    // Any other selected text becomes the Other delimiter.
    txtfh_[0]->setText(toQString(picked));
    if (optfgh_[Other]->isChecked())
        refreshPreview();
    else
        optfgh_[Other]->setChecked(true);
}

void TextToTableDialog::start()
{
    if (tabs_->currentIndex() == DelimiterTab)
        convertDelimited();
    else
        buildFixedWidth();
}

// `fields` and `rows` are filled in the same order, so `table.sums[i]` can be written back to
// `rows[i]`.
void TextToTableDialog::buildFixedWidth()
{
    std::vector<FixedWidthField> fields;
    std::vector<QTreeWidgetItem*> rows;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        fields.push_back({row->text(StartColumn).toLongLong(), row->text(WidthColumn).toLongLong(),
                          row->text(SummedColumn) == QLatin1String("1")});
        rows.push_back(row);
    }
    // The selection captured when the dialog opened is used, not the edit area's current one.
    const FixedWidthTable table = gdgd(selection_, fields);
    // On failure the message is shown only when a message box service exists, and nothing is
    // written.
    if (!table.ok()) {
        if (w_.services().messageBox)
            w_.services().messageBox->show(table.message, MessageIcon::Information, MessageButtons::Ok, u"提示");
        return;
    }
    if (table.text.empty())
        return;
    // The selection, CR LF and the table, written as one change.
    runTextCommand(w_, {TextSource::Selection,
                        [&table](std::u16string_view) -> std::optional<std::u16string> { return table.text; },
                        WriteBack::Append});
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->setText(SumColumn, fields[i].summed ? toQString(table.sums[i]) : QString());
    w_.editArea()->SetFocus();
}

void TextToTableDialog::convertDelimited()
{
    EditArea& area = *w_.editArea();
    // The current selection is re-read here, unlike the fixed-width conversion.
    std::u16string text = area.SelText();
    std::u16string delimiter = chosenDelimiter();
    const std::u16string qualifier = toU16(combfh_->currentText());
    // Only the exact double-quote or single-quote entries are stripped from the text; a typed
    // qualifier is not removed here.
    if (qualifier == u"\"")
        text = replaceAll(text, u"\"", u"");
    else if (qualifier == u"'")
        text = replaceAll(text, u"'", u"");
    bool across = chkfg_[0]->isChecked();
    bool down = chkfg_[1]->isChecked();
    int rows = shortNumber(txthl_[0]);
    int columns = shortNumber(txthl_[1]);
    // text2table reports through this flag whether the clipboard should be cleared after the table
    // is written.
    bool emptyClipboard = false;
    const std::u16string table = text2table(text, delimiter, across, down, rows, columns, emptyClipboard);
    runTextCommand(w_, {TextSource::Selection,
                        [&table](std::u16string_view) -> std::optional<std::u16string> { return table; },
                        WriteBack::Append});
    if (emptyClipboard && w_.services().clipboard)
        w_.services().clipboard->clear();
    area.SetFocus();
}

void showTextToTableDialog(Workbench& w)
{
    EditArea& area = *w.editArea();
    // With no selection, a message is shown when a message box service exists, and no dialog
    // opens.
    if (area.SelLength() <= 0) {
        if (w.services().messageBox)
            w.services().messageBox->show(kNoSelectionMessage, MessageIcon::Information, MessageButtons::Ok, u"提示");
        return;
    }
    // A new selection makes a new dialog: the open one closes.
    if (TextToTableDialog* open = openDialogOf<TextToTableDialog>(w))
        open->close();
    auto* dialog = new TextToTableDialog(w, area.SelText());
    w.setFeature(dialog);
    // The new dialog is shown centred without blocking the window.
    showCentred(*dialog);
}

namespace {

// Registers showTextToTableDialog for EditorDialog::TextToTable.
const DialogInstaller install(EditorDialog::TextToTable, showTextToTableDialog);

}  // namespace

}  // namespace moravel::app
