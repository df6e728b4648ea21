// The tidy menu: the one-key reflow, the combined-condition panel and the
// twelve tidy operations, each applied to the whole text. Every entry first
// puts the whole text on the clipboard as a backup, unless auto paste is on.
#include <QAction>
#include <QCoreApplication>

#include "edit_area.h"
#include "main_window.h"
#include "qt_text.h"
#include "reflow/text_functions.h"
#include "tidy_panel.h"

namespace moravel::app {

namespace {

// Tidy menu entries and the functions they run.
struct TidyEntry {
    int index;
    std::string_view function;
};
constexpr TidyEntry kTidyEntries[] = {
    {0, "linedlcp"},   {3, "digcp"},     {4, "spcp"},     {5, "DellSpace"}, {6, "DelrSpace"},
    {7, "DnSpace"},    {8, "Delagain"},  {9, "DelSpace"}, {10, "addline"},  {11, "addSpace"},
    {12, "jh2slh"},    {13, "bjbd2qjbd"}, {14, "clearma"},
};
constexpr int kFirstOperation = 3;
constexpr int kLastOperation = 14;
constexpr int kAutoPasteEntry = 6;  // Edit menu, "自动粘贴(&V)"

// An operation's name in the panel: the entry's caption without its last
// four characters (the accelerator such as "(&D)").
QString operationName(const MainWindow& w, int index)
{
    return w.entryCaption(MenuArray::menuzhengli, index).chopped(4);
}

bool autoPasteOn(const MainWindow& w)
{
    const QAction* a = w.entryAction(MenuArray::menuedit, kAutoPasteEntry);
    return a && a->isChecked();
}

TidyPanel* panel(MainWindow& w) { return w.findChild<TidyPanel*>(QStringLiteral("Frame2")); }

void runTidy(MainWindow& w, TextFunction f)
{
    EditArea& area = *w.editArea();
    area.setText(f(area.Text()));
    area.SetFocus();
}

// "应用(&O)": one ticked operation, found by its list text.
void applyOperation(MainWindow& w, const QString& name)
{
    for (int k = kFirstOperation; k <= kLastOperation; ++k) {
        if (operationName(w, k) != name)
            continue;
        w.commands().run(MenuArray::menuzhengli, k);
        QCoreApplication::processEvents();
        EditArea& area = *w.editArea();
        area.setText(area.Text());
        return;
    }
}

void openPanel(MainWindow& w)
{
    TidyPanel* p = panel(w);
    if (!p)
        p = new TidyPanel(&w, [&w](const QString& name) { applyOperation(w, name); });
    QStringList names;
    for (int k = kFirstOperation; k <= kLastOperation; ++k)
        names << operationName(w, k);
    p->open(names);
}

const CommandInstaller install([](MainWindow& w) {
    CommandTable& t = w.commands();
    t.setWrapper(MenuArray::menuzhengli, [&w](int, const Command& run) {
        if (!autoPasteOn(w) && w.services().clipboard)
            w.services().clipboard->setText(w.editArea()->Text());
        run();
    });
    for (const TidyEntry& e : kTidyEntries) {
        const TextFunction f = findReflowFunction(e.function);
        if (f)
            t.set(MenuArray::menuzhengli, e.index, [&w, f] { runTidy(w, f); });
    }
    t.set(MenuArray::menuzhengli, 1, [&w] { openPanel(w); });
});

}  // namespace

}  // namespace moravel::app
