/*
 * Runs the column-reorder dialog. showColumnReorderDialog counts the columns of the selected table
 * and opens a dialog listing 0 to that count minus one. The move buttons reorder the list, and OK
 * reads the list back as an order and rebuilds the selection with reorderColumns through
 * runTextCommand. OK and Cancel both close the dialog and give the focus back to the edit area,
 * and the dialog deletes itself on close.
 */
#include "dialogs/column_reorder_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/dialog_registry.h"
#include "platform/dialog_style.h"
#include "editor/edit_area.h"
#include "commands/single_dialog.h"
#include "commands/workbench.h"
#include "platform/qt_text.h"
#include "platform/services.h"
#include "commands/command_guard.h"
#include "edit/text_command.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"
#include "table/column_reorder.h"

namespace moravel::app {

namespace {

void tell(Workbench& w, std::u16string_view message)
{
    if (w.services().messageBox)
        w.services().messageBox->show(message, MessageIcon::Information, MessageButtons::Ok, u"提示");
}

QFont listFont()
{
    // The family list gives fallbacks, tried in order, for when the first face is not installed.
    QFont f(QStringLiteral("SimSun"));
    f.setFamilies({QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")});
    f.setPointSizeF(10.5);
    return f;
}

QPushButton* button(QWidget* parent, std::u16string_view caption, const char* name)
{
    auto* b = new QPushButton(qs(caption), parent);
    b->setObjectName(QLatin1String(name));
    // Auto-default is off, so a focused button does not take Enter.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

ColumnReorderDialog::ColumnReorderDialog(Workbench& w, int columns)
    : QDialog(&w), w_(w)
{
    setObjectName(QStringLiteral("Frmblhh"));
    setWindowTitle(qs(u"表列互换"));
    setWindowIcon(w.windowIcon());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* frame = new QGroupBox(qs(u"表列序号"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    list_ = new QListWidget(frame);
    list_->setObjectName(QStringLiteral("List1"));
    list_->setFont(listFont());
    // Each item's text is its source column, so a table of three columns lists 0, 1 and 2.
    for (int k = 0; k < columns; ++k)
        list_->addItem(QString::number(k));
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(list_);

    down_ = button(this, u"下移(&D)", "Cmdxh_0");
    up_ = button(this, u"上移(&U)", "Cmdxh_1");
    ok_ = button(this, u"确定(&O)", "Cmdok_0");
    cancel_ = button(this, u"取消(&C)", "Cmdok_1");
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {down_, up_, ok_, cancel_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    makeFixedDialog(*this);

    connect(down_, &QPushButton::clicked, this, [this] { moveCurrent(+1); });
    connect(up_, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(ok_, &QPushButton::clicked, this, &ColumnReorderDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &ColumnReorderDialog::reject);
}

std::vector<int> ColumnReorderDialog::order() const
{
    std::vector<int> out;
    for (int k = 0; k < list_->count(); ++k)
        out.push_back(list_->item(k)->text().toInt());
    return out;
}

// Exchanges the chosen item with its neighbour above (-1) or below (+1);
// nothing at the ends or without a chosen item (the list makes its first
// row current when it takes the focus, without choosing it).
void ColumnReorderDialog::moveCurrent(int by)
{
    const QListWidgetItem* current = list_->currentItem();
    if (!current || !current->isSelected())
        return;
    const int from = list_->currentRow();
    const int to = from + by;
    // A move from row 0 by -1 gives -1, and a move from the last row by +1 gives the count; both
    // stop here.
    if (from < 0 || to < 0 || to >= list_->count())
        return;
    // Taking the item out and inserting it again moves the item itself, and its new row becomes
    // current.
    QListWidgetItem* item = list_->takeItem(from);
    list_->insertItem(to, item);
    list_->setCurrentRow(to);
}

void ColumnReorderDialog::accept()
{
    runGuarded(w_, [this] {
        runTextCommand(w_, {TextSource::Selection,
                            [this](std::u16string_view selected) -> std::optional<std::u16string> {
                                ReorderResult r = reorderColumns(selected, order());
                                // On failure the error from reorderColumns is shown and no text is
                                // returned, so the selection stays as it was.
                                if (r.ok())
                                    return std::move(r.text);
                                tell(w_, r.error);
                                return std::nullopt;
                            },
                            WriteBack::Replace});
    });
    // The dialog closes after OK whether or not the table was rebuilt.
    finish();
    QDialog::accept();
}

void ColumnReorderDialog::reject()
{
    finish();
    QDialog::reject();
}

void ColumnReorderDialog::finish() { w_.editArea()->SetFocus(); }

void showColumnReorderDialog(Workbench& w)
{
    const std::optional<int> columns = reorderColumnCount(w.editArea()->SelText());
    if (!columns) {
        tell(w, kReorderWrongSelection);
        return;
    }
    // Unlike the auto-table and find dialogs, this one is built afresh on each call, registered
    // with the window through setFeature, then shown centred.
    auto* dialog = new ColumnReorderDialog(w, *columns);
    w.setFeature(dialog);
    showCentred(*dialog);
}

namespace {
// Binds this dialog's registry key to showColumnReorderDialog.
const DialogInstaller install(EditorDialog::ColumnReorder, showColumnReorderDialog);
}  // namespace

}  // namespace moravel::app
