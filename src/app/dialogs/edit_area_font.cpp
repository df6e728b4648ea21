// The edit area's font: chosen in Qt's font dialog (Edit menu, "字体"),
// remembered in the user's settings and applied at every start. The grid
// takes its cell from the font's "0" and its row from the font's height,
// so any size keeps the columns every command counts.
#include "dialogs/edit_area_font.h"

#include <QFontDialog>
#include "platform/dialog_registry.h"
#include "editor/edit_area.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "menus/entries/edit.h"
#include "platform/dialog_style.h"
#include "platform/user_settings.h"
#include "commands/workbench.h"

namespace moravel::app {

namespace {

constexpr char kFontKey[] = "editArea/font";

void showFontDialog(Workbench& w)
{
    auto* dialog = new QFontDialog(w.editArea()->grid().font(), &w);
    dialog->setObjectName(QStringLiteral("fontDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("字体"));
    makeFixedDialog(*dialog);
    QObject::connect(dialog, &QFontDialog::fontSelected, &w, [&w](const QFont& f) { applyEditAreaFont(w, f); });
    dialog->open();
}

const DialogInstaller installDialog(EditorDialog::Font, showFontDialog);

const CommandInstaller install([](Workbench& w) {
    w.editArea()->setGridFont(savedEditAreaFont());
    w.commands().set(entry::EditFont, [&w] { w.openDialog(EditorDialog::Font); });
});

}  // namespace

QFont savedEditAreaFont()
{
    QFont f = editAreaFont();
    const QString saved = userSettings().value(QLatin1String(kFontKey)).toString();
    // A setting that does not describe a font as QFont::toString writes one
    // (a family, a point size and a pixel size of which one is positive,
    // and more numbers) keeps the default.
    const QStringList fields = saved.split(QLatin1Char(','));
    bool pointOk = false;
    bool pixelOk = false;
    const double points = fields.value(1).toDouble(&pointOk);
    const int pixels = fields.value(2).toInt(&pixelOk);
    QFont read;
    if (fields.size() >= 10 && pointOk && pixelOk && (points > 0 || pixels > 0) && read.fromString(saved))
        f = read;
    return f;
}

void applyEditAreaFont(Workbench& w, const QFont& font)
{
    w.editArea()->setGridFont(font);
    userSettings().setValue(QLatin1String(kFontKey), font.toString());
}

}  // namespace moravel::app
