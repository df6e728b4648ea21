/*
 * Builds the modeless auto-table dialog and runs its OK step. The constructor fills four lists
 * with 1 to 25 and lays them out in a two-by-two grid. excel reads the lists back as those numbers
 * and hands them, with the selection, to autoTableInsertion, writing the result through
 * runTextCommand. ok calls excel under the command guard, then switches the window into the
 * table-line lock. The dialog deletes itself on close, so each opening starts again at the default
 * values.
 */
#include "dialogs/auto_table_dialog.h"

#include "platform/dialog_registry.h"
#include "platform/dialog_style.h"
#include "commands/command_guard.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "editor/edit_area.h"
#include "commands/single_dialog.h"
#include "commands/workbench.h"
#include "platform/qt_text.h"
#include "menus/status_panels.h"
#include "edit/text_command.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"
#include "table/auto_table.h"
#include "menus/entries/edit.h"
#include "menus/entries/table.h"

namespace moravel::app {

namespace {

// Captions of the four lists, in the order excel passes their values: rows, columns, row spacing,
// column spacing.
constexpr std::u16string_view kListLabels[] = {u"总行数:", u"总列数:", u"行间距:", u"列间距;"};
constexpr int kListItems = 25;
constexpr int kDefaultPosition = 1;  // "2"

constexpr std::u16string_view kRefusedMessage = u"  表格行列数无效或表格过大，未插入表格!  ";

}  // namespace

AutoTableDialog::AutoTableDialog(Workbench& w)
    : QDialog(&w), w_(w)
{
    setObjectName(QStringLiteral("Frmexcel"));
    setWindowTitle(qs(u" 自动制表"));
    setWindowIcon(w.windowIcon());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new QGroupBox(qs(u"表格属性"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setToolTip(qs(u"表格中输入数据请用改写方式,更复杂的表格请结合特殊符号中的制表符号设计!"));
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
        auto* box = new QComboBox(frame);
        box->setObjectName(QStringLiteral("Cobexcel%1").arg(i));
        box->setEditable(false);
        for (int n = 1; n <= kListItems; ++n)
            box->addItem(QString::number(n));
        // Position 1 shows "2", so a fresh dialog offers two rows, two columns and spacings of 2.
        box->setCurrentIndex(kDefaultPosition);
        auto* label = new QLabel(qs(kListLabels[i]), frame);
        label->setBuddy(box);
        // Lists 0 and 1 share row 0 and lists 2 and 3 share row 1; each takes two grid columns,
        // label then list, so list 3 sits at row 1, columns 2 and 3.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(box, i / 2, (i % 2) * 2 + 1);
        lists_[static_cast<std::size_t>(i)] = box;
    }

    auto* ok = new QPushButton(qs(u"确定(&O)"), this);
    ok->setObjectName(QStringLiteral("Cmdexcel0"));
    ok->setDefault(true);
    ok->setToolTip(qs(u"关闭本窗口后，编辑区将自动进入表线锁定状态!"));
    auto* cancel = new QPushButton(qs(u"取消(&C)"), this);
    cancel->setObjectName(QStringLiteral("Cmdexcel1"));
    buttons_ = {ok, cancel};
    connect(ok, &QPushButton::clicked, this, [this] { this->ok(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);

    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(frame);
    column->addLayout(row);
    makeFixedDialog(*this);
}

bool AutoTableDialog::excel()
{
    std::array<long long, 4> v{};
    // Position plus one: the first item, "1", is index 0, so every value lies between 1 and 25.
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = lists_[i]->currentIndex() + 1;
    // The selection is replaced by itself, CR LF and the table.
    return runTextCommand(w_, {TextSource::Selection,
                               [&](std::u16string_view selected) {
                                   std::optional<std::u16string> insertion =
                                       autoTableInsertion(selected, v[0], v[1], v[2], v[3]);
                                   // A refused table shows the message and yields no text, so the
                                   // selection is left as it is and excel returns false.
                                   if (!insertion && w_.services().messageBox)
                                       w_.services().messageBox->show(kRefusedMessage, MessageIcon::Information,
                                                                      MessageButtons::Ok, u"提示");
                                   return insertion;
                               },
                               WriteBack::Replace});
}

void AutoTableDialog::ok()
{
    runGuarded(w_, [this] { excel(); });
    // The lock is entered whether or not a table went in.
    w_.state.tableLineLock = true;
    // The menu ticks follow the new state: the lock entry is checked, the word-wrap entry
    // unchecked, and the lock panel shows its text.
    if (QAction* tick = w_.entryAction(entry::TableLineLock))
        tick->setChecked(true);
    if (QAction* wrap = w_.entryAction(entry::WordWrap))
        wrap->setChecked(false);
    w_.editArea()->setRightMargin(65535);
    w_.setPanelText(Panel::Lock, qs(kAutoTableLockPanelText));
    w_.editArea()->SetFocus();
    close();
}

void showAutoTableDialog(Workbench& w)
{
    // raiseOrShow keeps a single dialog, so the factory runs only when none is open.
    raiseOrShow<AutoTableDialog>(w, [&w] { return new AutoTableDialog(w); });
}

namespace {
const DialogInstaller install(EditorDialog::AutoTable, showAutoTableDialog);
}  // namespace

}  // namespace moravel::app
