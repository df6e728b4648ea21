// The conversion menu: vertical text, manuscript and letter paper, table back to text, line and block
// rearrangement, simplified/traditional and half/full-width conversion.
// Each entry is a text command (edit/text_command.h): where its text comes
// from, the core function, how the result goes back.
#include <QAction>
#include <QComboBox>

#include <optional>

#include "convert/jianfan.h"
#include "convert/jianfan_phrases.h"
#include "convert/paper_modes.h"
#include "convert/rearrange.h"
#include "convert/sort_text.h"
#include "convert/table_to_text.h"
#include "convert/vertical_text.h"
#include "convert/width_forms.h"
#include "editor/edit_area.h"
#include "commands/edit_area_text.h"
#include "commands/folder_list.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"

namespace moravel::app {

namespace {

using S = TextSource;
using W = WriteBack;

// The number in the rows or columns box of the toolbar.
long long gridNumber(const Workbench& w, std::string_view box)
{
    // A box that does not exist reads as 0; otherwise readGridNumber parses what the box shows at
    // the moment the command runs.
    const QComboBox* c = w.toolCombo(box);
    return c ? readGridNumber(toU16(c->currentText())) : 0;
}

// A refused conversion tells the user why; nothing is written.
std::optional<std::u16string> shown(Workbench& w, ConvertResult r)
{
    // A successful result is moved out as the text to write; a refusal shows its message when a
    // message box service exists and returns nullopt, which leaves the edit area untouched.
    if (r.ok())
        return std::move(r.text);
    if (w.services().messageBox)
        w.services().messageBox->show(r.message, MessageIcon::Information, MessageButtons::Ok, u"提示");
    return std::nullopt;
}

void vertical(Workbench& w, EntryId e)
{
    // Vertical runs h2s and Horizontal runs s2h. Both take the rows and columns from the toolbar
    // boxes and the table characters from the workbench state, then append the result.
    runTextCommand(w, {S::SelectionElseWhole, [&w, e](std::u16string_view text) {
                           const long long rows = gridNumber(w, "Cmbh");
                           const long long cols = gridNumber(w, "Cmbl");
                           return shown(w, e == entry::Vertical ? h2s(text, rows, cols, w.state.tableChars)
                                                                : s2h(text, rows, cols, w.state.tableChars));
                       },
                       W::Append});
}

// Manuscript or letter paper: the pages go after the whole text and CR LF;
// an empty text stays empty.
void paper(Workbench& w, EntryId e)
{
    // Paper layouts take the whole text as their source, whatever is selected.
    runTextCommand(w, {S::WholeText, [&w, e](std::u16string_view text) -> std::optional<std::u16string> {
                           const long long rows = gridNumber(w, "Cmbh");
                           const long long cols = gridNumber(w, "Cmbl");
                           std::optional<std::u16string> pages =
                               shown(w, e == entry::PaperMode ? gaozi(text, rows, cols) : xinjian(text, rows, cols));
                           // An empty text returns nullopt here whatever the conversion produced,
                           // so nothing is appended.
                           if (text.empty())
                               return std::nullopt;
                           return pages;
                       },
                       W::Append});
}

void tableToText(Workbench& w)
{
    const std::u16string selection = w.editArea()->SelText();
    // Only a selection that isBoxTableSelection accepts is turned back into text. Any other
    // selection, including none, opens the text-to-table dialog instead, so one entry serves both
    // directions.
    if (!isBoxTableSelection(selection)) {
        w.openDialog(EditorDialog::TextToTable);
        return;
    }
    runTextCommand(w, {S::Selection, always(table2text), W::AppendDirect});
}

// Sorting shares the hidden list with the folder commands: the list is
// emptied before and after, which hides their entries.
void sortLines(Workbench& w)
{
    clearFolderList(w);
    runTextCommand(w, {S::SelectionElseWhole, [&w](std::u16string_view text) {
                           std::optional<std::u16string> delimiter;
                           // The delimiter is asked for only when sortNeedsDelimiter finds the
                           // text needs one and an input box exists. An empty answer leaves it
                           // unset, and sorttxt gets nullopt.
                           if (sortNeedsDelimiter(text) && w.services().inputBox) {
                               std::u16string answer = w.services().inputBox->ask(
                                   kSortDelimiterPrompt, kSortDelimiterTitle, kSortDelimiterDefault);
                               if (!answer.empty())
                                   delimiter = std::move(answer);
                           }
                           // The sorted text is always wrapped as a value, so this step never
                           // refuses.
                           return std::optional(sorttxt(text, delimiter));
                       },
                       W::Replace});
    clearFolderList(w);
}

void rowsToColumns(Workbench& w)
{
    runTextCommand(w, {S::Selection, always(hang2l), W::Append});
    // The two columns read best unwrapped.
    if (const QAction* wrap = w.entryAction(entry::WordWrap); wrap && wrap->isChecked())
        w.clickEntry(entry::WordWrap);
    // Focus goes back to the edit area after the wrap change.
    w.editArea()->SetFocus();
}

void columnsToRows(Workbench& w)
{
    runTextCommand(w, {S::Selection, [&w](std::u16string_view text) {
                           std::optional<std::u16string> width;
                           // An empty selection skips the question. Otherwise the suggested width
                           // comes from l2hangDefaultWidth, and an empty answer leaves the width
                           // unset for l2hang.
                           if (!text.empty() && w.services().inputBox) {
                               std::u16string answer = w.services().inputBox->ask(
                                   u"请输入左列宽度，默认为每行的一半", u"输入左列宽度", l2hangDefaultWidth(text));
                               if (!answer.empty())
                                   width = std::move(answer);
                           }
                           return std::optional(l2hang(text, width));
                       },
                       W::Append});
    w.editArea()->SetFocus();
}

QbjOptions qbjOptions(const Workbench& w)
{
    // A missing action counts as unticked, so a scope without its entry is off.
    auto ticked = [&w](EntryId e) {
        const QAction* a = w.entryAction(e);
        return a && a->isChecked();
    };
    QbjOptions o;
    o.punctuation = ticked(entry::ScopePunctuation);
    o.digits = ticked(entry::ScopeDigits);
    o.lowerCase = ticked(entry::ScopeLowerCase);
    o.upperCase = ticked(entry::ScopeUpperCase);
    o.quotes = ticked(entry::ScopeQuotes);
    return o;
}

Command widthCommand(Workbench& w, int direction)
{
    // The scope ticks are read each time the command runs, not when it is installed, so changing a
    // tick affects the next conversion.
    return [&w, direction] {
        const QbjOptions options = qbjOptions(w);
        runTextCommand(w, {S::SelectionElseWhole,
                           [direction, options](std::u16string_view s) { return std::optional(qbj(s, direction, options)); },
                           W::Replace});
    };
}

// Simplified/traditional conversion, by phrases when the tick is set.
auto simplifiedTraditional(Workbench& w, int direction)
{
    // The phrase tick is read on every call; without the action, character-by-character jf2fj is
    // used.
    return [&w, direction](std::u16string_view s) {
        const QAction* tick = w.entryAction(entry::PhraseConversion);
        return std::optional(tick && tick->isChecked() ? jf2fjPhrases(s, direction) : jf2fj(s, direction));
    };
}

const CommandInstaller install([](Workbench& w) {
    // Each conversion entry is bound here. Vertical/Horizontal and PaperMode/LetterMode each share
    // one function, told apart by the entry id passed in.
    CommandTable& t = w.commands();
    t.set(entry::Vertical, [&w] { vertical(w, entry::Vertical); });
    t.set(entry::Horizontal, [&w] { vertical(w, entry::Horizontal); });
    t.set(entry::PaperMode, [&w] { paper(w, entry::PaperMode); });
    t.set(entry::LetterMode, [&w] { paper(w, entry::LetterMode); });
    t.set(entry::TextToTable, [&w] { tableToText(w); });
    t.set(entry::SwapLeftRight, textCommand(w, {S::SelectionElseWhole, always(left2right), W::Replace}));
    t.set(entry::SwapUpDown, textCommand(w, {S::SelectionElseWhole, always(up2down), W::Replace}));
    t.set(entry::SortLines, [&w] { sortLines(w); });
    t.set(entry::RowsToColumns, [&w] { rowsToColumns(w); });
    t.set(entry::ColumnsToRows, [&w] { columnsToRows(w); });
    t.set(entry::ToTraditional, textCommand(w, {S::SelectionElseWhole, simplifiedTraditional(w, kToTraditional),
                                                W::Replace}));
    t.set(entry::ToSimplified, textCommand(w, {S::SelectionElseWhole, simplifiedTraditional(w, kToSimplified),
                                               W::Replace}));
    // The tick mark flips itself; the two conversions above read it.
    t.set(entry::PhraseConversion, [] {});
    t.set(entry::ToFullWidth, widthCommand(w, kToFullWidth));
    t.set(entry::ToHalfWidth, widthCommand(w, kToHalfWidth));
});

}  // namespace

}  // namespace moravel::app
