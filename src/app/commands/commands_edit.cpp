// The Edit menu's clipboard commands (cut, copy, paste, delete) with their
// table-line-lock forms, find, the special-delete submenu and the insert
// submenu (prefix and suffix, the two dates, the symbol dialog). Undo, redo,
// auto paste, select all and word wrap live with their own modules.
#include <QAction>

#include "commands/clipboard_modes.h"
#include "edit/insert_commands.h"
#include "edit/locked_edit.h"
#include "edit/delete_commands.h"
#include "editor/edit_area.h"
#include "commands/workbench.h"
#include "menus/command_table.h"
#include "platform/qt_text.h"
#include "text/gbk.h"
#include "text/size_limit.h"
#include "menus/entries/edit.h"

namespace moravel::app {

namespace {

constexpr std::u16string_view kOutsideTableMessage = u"  粘贴的内容超出表格，请重试!    ";

constexpr std::u16string_view kDeleteAllPrompt =
    u"    请输入你要删除的所有字符，本程序将按前后顺序对你输入的所有字符逐个进行删除，比如"
    u"你输入“1234567890”，那么本程序将把你当前编辑的文件当中的所有“1”、“2”、……都删"
    u"除掉，另外如果你输入“表线”，将删除选定表格的所有表线，需要注意的是本操作不可恢复!";
constexpr std::u16string_view kDeleteAllDefault = u"1234567890";
constexpr std::u16string_view kLineHeadsPrompt = u"请告诉我您要删除每行前几个字符？";
constexpr std::u16string_view kLineHeadsTitle = u"删除每行前N个字符";
constexpr std::u16string_view kLineTailsPrompt = u"请告诉我您要删除每行后几个字符？";
constexpr std::u16string_view kLineTailsTitle = u"删除每行后N个字符";
constexpr std::u16string_view kAffixPrompt = u"请输入要在选定文字每行前后增加的字符器，内容格式为 行首|行尾";
constexpr std::u16string_view kAffixTitle = u"输入行首行尾字符串";
constexpr std::u16string_view kAffixDefault = u"“|”";

std::u16string ask(Workbench& w, std::u16string_view prompt, std::u16string_view title, std::u16string_view answer)
{
    return w.services().inputBox ? w.services().inputBox->ask(prompt, title, answer) : std::u16string();
}

void tell(Workbench& w, std::u16string_view text)
{
    if (w.services().messageBox)
        w.services().messageBox->show(text, MessageIcon::Information, MessageButtons::Ok, u"提示");
}

// Deletes the selection, then inserts `text`: two writes, so the undo
// history sees one pure deletion and one pure insertion. With nothing
// selected there is nothing to delete, and no empty step is recorded.
void replaceInTwoWrites(EditArea& area, std::u16string_view text)
{
    if (area.SelLength() > 0)
        area.setSelText(u"");
    area.setSelText(text);
}

// Cut and delete while the lines are locked: the selection goes and as many
// spaces as it was wide take its place.
void deleteLeavingBlanks(EditArea& area)
{
    const std::u16string blanks = blanksFor(area.SelText());
    replaceInTwoWrites(area, blanks);
}

// Inserts `text` in overwrite fashion while the lines are locked, or replaces
// the selection otherwise. A locked insertion that would run over a vertical
// table line is refused with the message and changes nothing.
void insertText(Workbench& w, std::u16string_view text)
{
    EditArea& area = *w.editArea();
    if (w.state.tableLineLock) {
        const int selLength = area.SelLength();
        // One unit more than the overwrite may take, so that a pair it ends
        // in is seen whole.
        const int reach = std::max(selLength, int(std::min<std::int64_t>(gbLen(text), area.TextLength()))) + 1;
        const LockedInsertion target = lockedInsertion(area.TextRange(area.SelStart(), reach), selLength, text);
        if (target.refused) {
            tell(w, kOutsideTableMessage);
            return;
        }
        area.setSelLength(target.selLength);
    }
    replaceInTwoWrites(area, text);
}

void cut(Workbench& w)
{
    EditArea& area = *w.editArea();
    if (area.SelLength() < 1)
        return;
    const std::u16string selected = area.SelText();
    if (w.services().clipboard)
        w.services().clipboard->setText(selected);
    if (w.state.tableLineLock) {
        deleteLeavingBlanks(area);
        return;
    }
    noteOwnClipboard(w, selected);
    area.setSelText(u"");
}

void copy(Workbench& w)
{
    EditArea& area = *w.editArea();
    if (area.SelLength() < 1)
        return;
    const std::u16string selected = area.SelText();
    if (w.services().clipboard) {
        w.services().clipboard->clear();
        w.services().clipboard->setText(selected);
    }
    noteOwnClipboard(w, selected);
}

void paste(Workbench& w)
{
    if (!w.services().clipboard)
        return;
    // Pasting nothing (an empty clipboard, or one holding no text) leaves the
    // selection alone.
    const std::u16string clip = w.services().clipboard->text();
    if (clip.empty())
        return;
    insertText(w, clip);
}

void deleteSelection(Workbench& w)
{
    EditArea& area = *w.editArea();
    if (area.SelLength() < 1)
        return;
    if (w.state.tableLineLock)
        deleteLeavingBlanks(area);
    else
        area.setSelText(u"");
}

// Special delete 0: the selected text everywhere, or each character of the
// answer in turn, the whole text written back once per character (a
// character the text lacks writes nothing).
void deleteAllOfAKind(Workbench& w)
{
    EditArea& area = *w.editArea();
    if (area.SelLength() > 0) {
        const std::u16string selected = area.SelText();
        area.setText(removeEvery(area.Text(), selected));
        return;
    }
    const std::u16string answer = ask(w, kDeleteAllPrompt, u"提示", kDeleteAllDefault);
    if (answer.empty())
        return;
    std::u16string text = area.Text();
    for (const std::u16string& c : answerCharacters(answer)) {
        std::u16string next = removeEvery(text, c);
        if (next.size() == text.size())
            continue;
        area.setText(next);
        text = std::move(next);
    }
}

void deleteBeforeCaret(Workbench& w)
{
    EditArea& area = *w.editArea();
    const int caret = area.SelStart();
    area.setSelStart(0);
    area.setSelLength(caret);
    area.setSelText(u"");
}

void deleteFromCaret(Workbench& w)
{
    EditArea& area = *w.editArea();
    area.setSelLength(area.TextLength() - area.SelStart());
    area.setSelText(u"");
}

void deleteSelectedLineBreaks(Workbench& w)
{
    EditArea& area = *w.editArea();
    if (area.SelLength() == 0)
        return;
    area.setSelText(removeLineBreaks(area.SelText()));
}

// Special delete 4 and 5: N from the input box, every line cut by N
// characters at its start or end.
void deleteFromEveryLine(Workbench& w, bool heads)
{
    EditArea& area = *w.editArea();
    const std::u16string answer = ask(w, heads ? kLineHeadsPrompt : kLineTailsPrompt,
                                      heads ? kLineHeadsTitle : kLineTailsTitle,
                                      toU16(QString::number(area.SelStart())));
    const std::optional<std::int64_t> n = answerCount(answer);
    if (!n || *n <= 0)
        return;
    const std::u16string text = area.Text();
    std::u16string result = heads ? removeLineHeads(text, *n) : removeLineTails(text, *n);
    if (result != text)
        area.setText(result);
}

void addPrefixSuffix(Workbench& w)
{
    EditArea& area = *w.editArea();
    const std::u16string answer = ask(w, kAffixPrompt, kAffixTitle, kAffixDefault);
    if (answer.empty() || area.SelLength() == 0)
        return;
    const PrefixSuffix p = splitPrefixSuffix(answer);
    std::u16string wrapped;
    try {
        wrapped = addstr(area.SelText(), p.prefix, p.suffix);
    } catch (const TextTooLarge&) {
        tell(w, kTextTooLargeMessage);  // the text stays as it was
        return;
    }
    area.setSelText(wrapped);
}

// A date entry inserts the very text its caption shows.
void insertDate(Workbench& w, EntryId entry)
{
    if (const QAction* a = w.entryAction(entry))
        insertText(w, toU16(a->text()));
}

const CommandInstaller install([](Workbench& w) {
    CommandTable& t = w.commands();
    t.set(entry::Cut, [&w] { cut(w); });
    t.set(entry::Copy, [&w] { copy(w); });
    t.set(entry::Paste, [&w] { paste(w); });
    t.set(entry::Delete, [&w] { deleteSelection(w); });
    // entry::Find belongs to the find dialog's module (find_dialog.cpp).

    t.set(entry::DeleteAllOfChar, [&w] { deleteAllOfAKind(w); });
    t.set(entry::DeleteBeforeCaret, [&w] { deleteBeforeCaret(w); });
    t.set(entry::DeleteAfterCaret, [&w] { deleteFromCaret(w); });
    t.set(entry::DeleteSelectedLineBreaks, [&w] { deleteSelectedLineBreaks(w); });
    t.set(entry::DeleteLineHeads, [&w] { deleteFromEveryLine(w, true); });
    t.set(entry::DeleteLineTails, [&w] { deleteFromEveryLine(w, false); });

    // entry::InsertSymbol belongs to the symbol dialog's module (symbol_dialog.cpp).
    t.set(entry::InsertLineAffixes, [&w] { addPrefixSuffix(w); });
    t.set(entry::ChineseDate, [&w] { insertDate(w, entry::ChineseDate); });
    t.set(entry::EnglishDate, [&w] { insertDate(w, entry::EnglishDate); });
});

}  // namespace

}  // namespace moravel::app
