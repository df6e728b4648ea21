// The conversion menu: vertical text, table back to text, line and block
// rearrangement, simplified/traditional and half/full-width conversion.
// Where each entry takes its text and how the result goes back is the
// menu's data (convert/conversion_menu.h).
#include <QAction>
#include <QComboBox>

#include <optional>

#include "convert/conversion_menu.h"
#include "convert/jianfan.h"
#include "convert/rearrange.h"
#include "convert/sort_text.h"
#include "convert/table_to_text.h"
#include "convert/vertical_text.h"
#include "convert/width_forms.h"
#include "edit_area.h"
#include "main_window.h"
#include "qt_text.h"

namespace moravel::app {

namespace {

const ConversionMenuEntry& entryData(int index) { return conversionMenuEntries()[static_cast<std::size_t>(index)]; }

// The text an entry works on and where it came from.
struct Source {
    std::u16string text;
    bool fromSelection = false;
};

Source readSource(const EditArea& area, MenuSource source)
{
    if (source == MenuSource::SelectionOnly || (source == MenuSource::SelectionElseWhole && area.SelLength() > 0))
        return {area.SelText(), true};
    return {area.Text(), false};
}

// Writes the result back the way the source was read: replacing it, or
// after it.
void writeBack(EditArea& area, const Source& source, std::u16string_view result, MenuWriteBack how)
{
    const std::u16string out = how == MenuWriteBack::Replaced ? std::u16string(result)
                                                               : appendResult(source.text, result, how);
    if (source.fromSelection)
        area.setSelText(out);
    else
        area.setText(out);
}

// Runs entry `index` with a function of its source text; a function that
// gives nothing leaves the edit area alone.
template <class F>
void convertEntry(MainWindow& w, int index, F&& convert)
{
    EditArea& area = *w.editArea();
    const ConversionMenuEntry& e = entryData(index);
    const Source source = readSource(area, e.source);
    const std::optional<std::u16string> result = convert(source.text);
    if (result)
        writeBack(area, source, *result, e.writeBack);
}

// The number in the rows or columns box of the toolbar.
long long gridNumber(const MainWindow& w, std::string_view box)
{
    const QComboBox* c = w.toolCombo(box);
    return c ? readGridNumber(toU16(c->currentText())) : 0;
}

// A refused conversion tells the user why; nothing is written.
std::optional<std::u16string> shown(MainWindow& w, ConvertResult r)
{
    if (r.ok())
        return std::move(r.text);
    if (w.services().messageBox)
        w.services().messageBox->show(r.message, MessageIcon::Information, MessageButtons::Ok, u"提示");
    return std::nullopt;
}

void vertical(MainWindow& w, int index)
{
    convertEntry(w, index, [&w, index](const std::u16string& text) {
        const long long rows = gridNumber(w, "Cmbh");
        const long long cols = gridNumber(w, "Cmbl");
        return shown(w, index == 0 ? h2s(text, rows, cols, w.state.tableChars)
                                   : s2h(text, rows, cols, w.state.tableChars));
    });
}

void tableToText(MainWindow& w)
{
    const std::u16string selection = w.editArea()->SelText();
    if (!isBoxTableSelection(selection)) {
        if (w.state.showTextToTableDialog)
            w.state.showTextToTableDialog();
        return;
    }
    convertEntry(w, 4, [](const std::u16string& text) { return std::optional(table2text(text)); });
}

// Sorting shares the hidden list with the folder commands: their entries go
// and the list is emptied before and after.
void sortLines(MainWindow& w)
{
    for (int i = 7; i <= 10; ++i)
        if (QAction* a = w.entryAction(MenuArray::menufile, i))
            a->setVisible(false);
    w.layoutToolbar();
    if (w.state.clearFolderList)
        w.state.clearFolderList();
    convertEntry(w, 8, [&w](const std::u16string& text) {
        std::optional<std::u16string> delimiter;
        if (sortNeedsDelimiter(text) && w.services().inputBox) {
            std::u16string answer =
                w.services().inputBox->ask(kSortDelimiterPrompt, kSortDelimiterTitle, kSortDelimiterDefault);
            if (!answer.empty())
                delimiter = std::move(answer);
        }
        return std::optional(sorttxt(text, delimiter));
    });
    if (w.state.clearFolderList)
        w.state.clearFolderList();
}

void rowsToColumns(MainWindow& w)
{
    convertEntry(w, 10, [](const std::u16string& text) { return std::optional(hang2l(text)); });
    // The two columns read best unwrapped.
    if (const QAction* wrap = w.entryAction(MenuArray::menuedit, 14); wrap && wrap->isChecked())
        w.clickEntry(MenuArray::menuedit, 14);
    w.editArea()->SetFocus();
}

void columnsToRows(MainWindow& w)
{
    convertEntry(w, 11, [&w](const std::u16string& text) {
        std::optional<std::u16string> width;
        if (!text.empty() && w.services().inputBox) {
            std::u16string answer =
                w.services().inputBox->ask(u"请输入左列宽度，默认为每行的一半", u"输入左列宽度", l2hangDefaultWidth(text));
            if (!answer.empty())
                width = std::move(answer);
        }
        return std::optional(l2hang(text, width));
    });
    w.editArea()->SetFocus();
}

QbjOptions qbjOptions(const MainWindow& w)
{
    auto ticked = [&w](int i) {
        const QAction* a = w.entryAction(MenuArray::menuqbj, i);
        return a && a->isChecked();
    };
    QbjOptions o;
    o.punctuation = ticked(0);
    o.digits = ticked(1);
    o.lowerCase = ticked(2);
    o.upperCase = ticked(3);
    o.quotes = ticked(4);
    return o;
}

const CommandInstaller install([](MainWindow& w) {
    CommandTable& t = w.commands();
    using enum MenuArray;
    t.set(menuchange, 0, [&w] { vertical(w, 0); });
    t.set(menuchange, 1, [&w] { vertical(w, 1); });
    t.set(menuchange, 4, [&w] { tableToText(w); });
    t.set(menuchange, 6, [&w] { convertEntry(w, 6, [](const std::u16string& s) { return std::optional(left2right(s)); }); });
    t.set(menuchange, 7, [&w] { convertEntry(w, 7, [](const std::u16string& s) { return std::optional(up2down(s)); }); });
    t.set(menuchange, 8, [&w] { sortLines(w); });
    t.set(menuchange, 10, [&w] { rowsToColumns(w); });
    t.set(menuchange, 11, [&w] { columnsToRows(w); });
    for (int index : {13, 14}) {
        const int direction = index == 13 ? kToTraditional : kToSimplified;
        t.set(menuchange, index, [&w, index, direction] {
            convertEntry(w, index, [direction](const std::u16string& s) { return std::optional(jf2fj(s, direction)); });
        });
    }
    for (int index : {16, 17}) {
        const int direction = index == 16 ? kToFullWidth : kToHalfWidth;
        t.set(menuchange, index, [&w, index, direction] {
            const QbjOptions options = qbjOptions(w);
            convertEntry(w, index,
                         [direction, options](const std::u16string& s) { return std::optional(qbj(s, direction, options)); });
        });
    }
});

}  // namespace

}  // namespace moravel::app
