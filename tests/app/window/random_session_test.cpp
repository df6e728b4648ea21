// A long random session on the real main window, checked after every step
// against a model that computes the same step with the core's functions
// alone. Steps reach the window the way a user does: keys into the edit
// area, menu entries by name, the file dialogs. Every few steps, Undo back
// to the start must give the first text and Redo the last.
//
// A failing seed prints the shortest step list found that still fails.
// MORAVEL_SESSION_SEEDS=FIRST:COUNT and MORAVEL_SESSION_STEPS run other seeds
// through the disabled NewSeeds test (tools/random_session.sh).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <sstream>

#include "app_test_util.h"
#include "convert/jianfan.h"
#include "convert/jianfan_phrases.h"
#include "convert/paper_modes.h"
#include "convert/rearrange.h"
#include "convert/sort_text.h"
#include "convert/table_to_text.h"
#include "convert/vertical_text.h"
#include "convert/width_forms.h"
#include "edit/delete_commands.h"
#include "edit/find_replace.h"
#include "edit/insert_commands.h"
#include "edit/locked_edit.h"
#include "edit/regex_search.h"
#include "edit/table_shapes.h"
#include "commands/tidy_entries.h"
#include "dialogs/auto_table_dialog.h"
#include "dialogs/column_reorder_dialog.h"
#include "dialogs/symbol_dialog.h"
#include "dialogs/text_to_table_dialog.h"
#include "dialogs/tidy_panel.h"
#include "editor/edit_area.h"
#include "menus/entries/conversion.h"
#include "menus/entries/edit.h"
#include "menus/entries/file.h"
#include "menus/entries/table.h"
#include "menus/entries/tidy.h"
#include "platform/qt_text.h"
#include "reflow/linedlcp.h"
#include "reflow/tidy.h"
#include "table/auto_table.h"
#include "table/column_reorder.h"
#include "table/table_menu.h"
#include "table/text2table.h"
#include "table/table_typing.h"
#include "testing/scripted_services.h"
#include "text/compare.h"
#include "text/file_codec.h"
#include "text/lines.h"
#include "window/make_main_window.h"

namespace moravel::app {
namespace {

using testing::utf8;

// The text the steps are made of: Chinese, ASCII, spaces of both widths,
// punctuation, box-drawing characters and a character outside the BMP.
const std::u16string_view kPieces[] = {u"甲", u"乙", u"丙", u"a", u"Z", u"7", u" ", u"  ", u"\u3000", u"，", u"。",
                                      u"\"", u"│", u"─", u"┌", u"┐", u"└", u"┘", u"├", u"┼", u"头发", u"\U0001F600"};
const std::u16string_view kTable =
    u"┌──┬──┐\r\n│甲│乙│\r\n├──┼──┤\r\n│ 1│ 2│\r\n└──┴──┘\r\n";

enum class Kind { Type, Enter, Backspace, Delete, Overwrite, Lock, Entry, UndoRedo, SaveAndOpen, ReplaceAll, RegexReplace, Tab, Dialog };

// A step's parameters are fixed when the session is drawn; positions are
// fractions of the text as it is when the step runs, so a step list with
// steps taken out still runs.
struct Step {
    Kind kind = Kind::Type;
    double at = 0;    // where the caret or the selection starts
    double span = 0;  // how much is selected (0: nothing)
    std::u16string text;
    std::u16string other;  // the replacement of ReplaceAll and RegexReplace
    EntryId entry{};
    const char* name = "";
    int count = 0;  // UndoRedo: how many; RegexReplace: the ticks (1 match case, 2 all, 4 multiline); Tab: 1 with Shift
    int pick = 0;   // Dialog: what is chosen in it (see dialogStep)
};

// The entries whose steps go through a dialog, a panel or the toolbar's
// number boxes (Kind::Dialog).
const std::pair<EntryId, const char*> kDialogEntries[] = {
    {entry::InsertSymbol, "InsertSymbol"},  {entry::TextToTable, "TextToTableDialog"},
    {entry::AutoTable, "AutoTable"},        {entry::TableSwapColumns, "TableSwapColumns"},
    {entry::CombinedReflow, "CombinedReflow"}, {entry::Vertical, "Vertical"},
    {entry::Horizontal, "Horizontal"},      {entry::PaperMode, "PaperMode"},
    {entry::LetterMode, "LetterMode"},
};

// Patterns of the regular-expression replace (one is no valid pattern).
const std::u16string_view kPatterns[] = {u"[甲乙]", u"a|Z", u"(\\d)", u"\\s+", u"^甲", u"丙$", u"。", u"(.)\\1",
                                         u"[^\\r\\n]{2}", u"z", u"(", u"\\r\\n"};
const std::u16string_view kRegexReplacements[] = {u"", u"$1", u"[$&]", u"乙", u"\r\n"};

struct ModelEntry {
    EntryId entry;
    const char* name;
    // The model of the entry: what it does to the text, the selection and the clipboard.
    enum Source { WholeTidy, SelElseWhole, Special, Table } source;
    std::function<std::u16string(std::u16string_view)> run;
    TableCommand table{};
};

std::vector<ModelEntry> modelEntries()
{
    using M = ModelEntry;
    auto f = [](std::u16string (*fn)(std::u16string_view)) { return std::function<std::u16string(std::u16string_view)>(fn); };
    return {
        {entry::OneKeyReflow, "OneKeyReflow", M::WholeTidy, f(linedlcp)},
        {entry::TidyDigitLineStarts, "TidyDigitLineStarts", M::WholeTidy, f(digcp)},
        {entry::TidyJoinLines, "TidyJoinLines", M::WholeTidy, f(spcp)},
        {entry::TidyLeadingSpaces, "TidyLeadingSpaces", M::WholeTidy, f(DellSpace)},
        {entry::TidyTrailingSpaces, "TidyTrailingSpaces", M::WholeTidy, f(DelrSpace)},
        {entry::TidyInnerSpaces, "TidyInnerSpaces", M::WholeTidy, f(DnSpace)},
        {entry::TidyRepeatedLines, "TidyRepeatedLines", M::WholeTidy, f(Delagain)},
        {entry::TidyBlankLines, "TidyBlankLines", M::WholeTidy, f(DelSpace)},
        {entry::TidyAddBlankLines, "TidyAddBlankLines", M::WholeTidy, f(addline)},
        {entry::TidyIndent, "TidyIndent", M::WholeTidy, f(addSpace)},
        {entry::TidyPunctuation, "TidyPunctuation", M::WholeTidy, f(jh2slh)},
        {entry::TidyFullWidthPunctuation, "TidyFullWidthPunctuation", M::WholeTidy, f(bjbd2qjbd)},
        {entry::TidyClearJunk, "TidyClearJunk", M::WholeTidy, f(clearma)},
        {entry::SwapLeftRight, "SwapLeftRight", M::SelElseWhole, f(left2right)},
        {entry::SwapUpDown, "SwapUpDown", M::SelElseWhole, f(up2down)},
        {entry::ToTraditional, "ToTraditional", M::SelElseWhole, [](std::u16string_view s) { return jf2fj(s, kToTraditional); }},
        {entry::ToSimplified, "ToSimplified", M::SelElseWhole, [](std::u16string_view s) { return jf2fj(s, kToSimplified); }},
        {entry::ToFullWidth, "ToFullWidth", M::SelElseWhole, [](std::u16string_view s) { return qbj(s, kToFullWidth, {}); }},
        {entry::ToHalfWidth, "ToHalfWidth", M::SelElseWhole, [](std::u16string_view s) { return qbj(s, kToHalfWidth, {}); }},
        {entry::PhraseConversion, "PhraseConversion", M::Special, {}},
        {entry::SortLines, "SortLines", M::Special, {}},
        {entry::RowsToColumns, "RowsToColumns", M::Special, {}},
        {entry::ColumnsToRows, "ColumnsToRows", M::Special, {}},
        {entry::TextToTable, "TextToTable", M::Special, {}},
        {entry::ChineseDate, "ChineseDate", M::Special, {}},
        {entry::EnglishDate, "EnglishDate", M::Special, {}},
        {entry::Cut, "Cut", M::Special, {}},
        {entry::Copy, "Copy", M::Special, {}},
        {entry::Paste, "Paste", M::Special, {}},
        {entry::Delete, "Delete", M::Special, {}},
        {entry::DeleteBeforeCaret, "DeleteBeforeCaret", M::Special, {}},
        {entry::DeleteAfterCaret, "DeleteAfterCaret", M::Special, {}},
        {entry::DeleteSelectedLineBreaks, "DeleteSelectedLineBreaks", M::Special, {}},
        {entry::DeleteAllOfChar, "DeleteAllOfChar", M::Special, {}},
        {entry::DeleteLineHeads, "DeleteLineHeads", M::Special, {}},
        {entry::DeleteLineTails, "DeleteLineTails", M::Special, {}},
        {entry::InsertLineAffixes, "InsertLineAffixes", M::Special, {}},
        {entry::TableInsertColumn, "TableInsertColumn", M::Table, {}, TableCommand::InsertColumn},
        {entry::TableDeleteColumn, "TableDeleteColumn", M::Table, {}, TableCommand::DeleteColumn},
        {entry::TableWidenColumn, "TableWidenColumn", M::Table, {}, TableCommand::WidenColumn},
        {entry::TableNarrowColumn, "TableNarrowColumn", M::Table, {}, TableCommand::NarrowColumn},
        {entry::TableAddRow, "TableAddRow", M::Table, {}, TableCommand::AddRow},
        {entry::TableRemoveRows, "TableRemoveRows", M::Table, {}, TableCommand::RemoveRows},
        {entry::TableEraseHorizontal, "TableEraseHorizontal", M::Table, {}, TableCommand::EraseHorizontal},
        {entry::TableEraseVertical, "TableEraseVertical", M::Table, {}, TableCommand::EraseVertical},
        {entry::TableMerge, "TableMerge", M::Table, {}, TableCommand::Merge},
        {entry::TableSplit, "TableSplit", M::Table, {}, TableCommand::Split},
    };
}

std::u16string randomText(std::mt19937& rng, int pieces, bool breaks)
{
    std::u16string t;
    for (int i = 0; i < pieces; ++i) {
        if (breaks && rng() % 6 == 0)
            t += u"\r\n";
        else
            t += kPieces[rng() % std::size(kPieces)];
    }
    return t;
}

std::vector<Step> drawSession(std::uint32_t seed, int steps, bool withDialogs)
{
    std::mt19937 rng(seed);
    const std::vector<ModelEntry> entries = modelEntries();
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Step> out;
    // The first step gives the session its text (sometimes a table) by a paste.
    Step first{Kind::Entry, 0, 0, rng() % 3 == 0 ? std::u16string(kTable) + randomText(rng, 6, true) : randomText(rng, 30, true)};
    first.entry = entry::Paste;
    first.name = "Paste";
    out.push_back(first);
    // The dialog steps come from a stream of their own, put in between, so
    // the other steps of a seed are drawn as they were before them.
    std::mt19937 dialogs(seed ^ 0x9E3779B9u);
    for (int i = 1; int(out.size()) < steps; ++i) {
        if (withDialogs && dialogs() % 100 < 5) {
            Step d;
            d.kind = Kind::Dialog;
            d.at = unit(dialogs);
            d.span = dialogs() % 3 == 0 ? 0 : unit(dialogs) * 0.6;
            const auto& [e, name] = kDialogEntries[dialogs() % std::size(kDialogEntries)];
            d.entry = e;
            d.name = name;
            d.count = int(dialogs() % 5) - 2;
            d.pick = int(dialogs() % 0x1000000);
            d.text = std::u16string(1, char16_t(u'0' + dialogs() % 10));
            d.other = std::u16string(1, char16_t(u'0' + dialogs() % 10));
            out.push_back(d);
            if (int(out.size()) >= steps)
                break;
        }
        Step s;
        s.at = unit(rng);
        s.span = rng() % 3 == 0 ? unit(rng) * 0.5 : 0;
        const unsigned r = rng() % 100;
        if (r < 30) {
            s.kind = Kind::Type;
            s.text = randomText(rng, 1 + int(rng() % 4), false);
        } else if (r < 35) {
            s.kind = Kind::Enter;
        } else if (r < 41) {
            s.kind = Kind::Backspace;
        } else if (r < 47) {
            s.kind = Kind::Delete;
        } else if (r < 50) {
            s.kind = Kind::Overwrite;
        } else if (r < 52) {
            s.kind = Kind::Lock;
        } else if (r < 54) {
            s.kind = Kind::Tab;  // only while the lock is on
            s.count = int(rng() % 2);
        } else if (r < 88) {
            s.kind = Kind::Entry;
            const ModelEntry& e = entries[rng() % entries.size()];
            s.entry = e.entry;
            s.name = e.name;
            if (e.entry == entry::Paste || e.entry == entry::DeleteAllOfChar)
                s.text = randomText(rng, 1 + int(rng() % 3), rng() % 4 == 0);
            else if (e.entry == entry::DeleteLineHeads || e.entry == entry::DeleteLineTails)
                s.text = std::u16string(1, char16_t(u'0' + rng() % 4));
            else if (e.entry == entry::InsertLineAffixes)
                s.text = randomText(rng, int(rng() % 2), false) + u"|" + randomText(rng, int(rng() % 2), false);
            else if (e.entry == entry::SortLines)
                s.text = randomText(rng, int(rng() % 2), false);  // the delimiter asked for a text of one line
            else if (e.entry == entry::ColumnsToRows)
                s.text = rng() % 3 == 0 ? std::u16string() : std::u16string(1, char16_t(u'0' + rng() % 8));
        } else if (r < 94) {
            s.kind = Kind::UndoRedo;
            s.count = 1 + int(rng() % 4);
        } else if (r < 96) {
            s.kind = Kind::ReplaceAll;
            s.text = randomText(rng, 1 + int(rng() % 2), false);
            s.other = randomText(rng, int(rng() % 3), false);
        } else if (r < 98) {
            s.kind = Kind::RegexReplace;
            s.text = kPatterns[rng() % std::size(kPatterns)];
            s.other = rng() % 2 ? std::u16string(kRegexReplacements[rng() % std::size(kRegexReplacements)])
                                : randomText(rng, int(rng() % 2), false);
            s.count = int(rng() % 8);
        } else {
            s.kind = Kind::SaveAndOpen;
        }
        out.push_back(s);
    }
    return out;
}

std::string describe(const Step& s)
{
    std::ostringstream o;
    static const char* kinds[] = {"Type",       "Enter",        "Backspace", "Delete", "Overwrite",
                                  "Lock",       "Entry",        "UndoRedo",  "SaveAndOpen", "ReplaceAll",
                                  "RegexReplace", "Tab",        "Dialog"};
    o << kinds[int(s.kind)];
    if (s.kind == Kind::Entry || s.kind == Kind::Dialog)
        o << " " << s.name;
    o << " at=" << s.at << " span=" << s.span;
    if (!s.text.empty())
        o << " text=\"" << utf8(s.text) << "\"";
    if (s.kind == Kind::ReplaceAll || s.kind == Kind::RegexReplace)
        o << " with=\"" << utf8(s.other) << "\"";
    if (s.kind == Kind::Dialog)
        o << " with=\"" << utf8(s.other) << "\" pick=" << s.pick;
    if (s.count)
        o << " count=" << s.count;
    return o.str();
}

std::string shown(std::u16string_view t)
{
    std::string s = utf8(t);
    std::string out;
    for (char c : s)
        out += c == '\r' ? std::string("\\r") : c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

std::int64_t nextPos(std::u16string_view t, std::int64_t p)
{
    if (p >= std::int64_t(t.size()))
        return p;
    if (t[p] == u'\r' && p + 1 < std::int64_t(t.size()) && t[p + 1] == u'\n')
        return p + 2;
    if (QChar::isHighSurrogate(t[p]) && p + 1 < std::int64_t(t.size()) && QChar::isLowSurrogate(t[p + 1]))
        return p + 2;
    return p + 1;
}
std::int64_t previousPos(std::u16string_view t, std::int64_t p)
{
    if (p <= 0)
        return 0;
    if (p >= 2 && ((t[p - 2] == u'\r' && t[p - 1] == u'\n') ||
                   (QChar::isHighSurrogate(t[p - 2]) && QChar::isLowSurrogate(t[p - 1]))))
        return p - 2;
    return p - 1;
}

// One session: the window and the model side by side.
class Session {
public:
    explicit Session(const QString& folder) : folder_(folder)
    {
        window_ = makeMainWindow(services_.services());
        window_->startUp(QString());
        first_ = area().Text();
    }

    // Runs a step on both; returns what differs ("" when nothing).
    std::string run(const Step& s, bool checkUndo)
    {
        EditArea& a = area();
        const std::u16string before = text_;
        placeSelection(s);
        switch (s.kind) {
        case Kind::Type:
            typeInto(s.text);
            break;
        case Kind::Enter:
            key(Qt::Key_Return, u"\r");
            break;
        case Kind::Backspace:
            key(Qt::Key_Backspace, u"\b");
            break;
        case Kind::Delete:
            key(Qt::Key_Delete, u"\x7f");
            break;
        case Kind::Overwrite: {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
            QCoreApplication::sendEvent(&a, &press);
            overwrite_ = !overwrite_;
            if (a.overwriteMode() != overwrite_)
                return "the overwrite mode";
            break;
        }
        case Kind::Lock:
            // A Table menu entry puts the selection on an empty clipboard first.
            if (selLength_ > 0 && clipboard_.empty())
                clipboard_ = text_.substr(std::size_t(selStart_), std::size_t(selLength_));
            window_->clickEntry(entry::TableLineLock);
            locked_ = !locked_;
            if (window_->state.tableLineLock != locked_)
                return "the table lock";
            break;
        case Kind::Entry:
            entryStep(s);
            break;
        case Kind::Dialog:
            if (std::string why = dialogStep(s); !why.empty())
                return why;
            break;
        case Kind::Tab:
            if (locked_) {
                const bool back = s.count == 1;
                const Qt::Key k = back ? Qt::Key_Backtab : Qt::Key_Tab;
                const Qt::KeyboardModifiers m = back ? Qt::ShiftModifier : Qt::NoModifier;
                QKeyEvent press(QEvent::KeyPress, k, m, back ? QString() : QStringLiteral("\t"));
                QCoreApplication::sendEvent(&a, &press);
                QKeyEvent release(QEvent::KeyRelease, k, m, back ? QString() : QStringLiteral("\t"));
                QCoreApplication::sendEvent(&a, &release);
                followLocked(lockedKey(lines(), std::int32_t(selStart_), back ? LockedKey::BackTab : LockedKey::Tab));
                if (a.SelStart() != selStart_)
                    return "the caret after Tab: window " + std::to_string(a.SelStart()) + ", model " +
                           std::to_string(selStart_) + " in " + shown(text_);
            }
            break;
        case Kind::UndoRedo: {
            const std::u16string shownBefore = a.Text();
            int undone = 0;
            for (; undone < s.count && enabled(entry::Undo); ++undone)
                window_->clickEntry(entry::Undo);
            for (int i = 0; i < undone; ++i)
                window_->clickEntry(entry::Redo);
            if (a.Text() != shownBefore)
                return "Undo then Redo changed the text";
            break;
        }
        case Kind::ReplaceAll: {
            // Through the find dialog's boxes and its replace-all button.
            QWidget* dialog = findDialog();
            if (!dialog)
                return "the find dialog did not open";
            dialog->findChild<QComboBox*>(QStringLiteral("Combo1_0"))->setEditText(toQString(s.text));
            dialog->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->setEditText(toQString(s.other));
            dialog->findChild<QPushButton*>(QStringLiteral("Cmdfind2"))->click();
            dialog->close();
            replaceAllPlain(text_, s.text, s.other, {}, [this](std::u16string&& t) { text_ = std::move(t); });
            break;
        }
        case Kind::RegexReplace: {
            // The expression tick, the other ticks as drawn, the replace
            // button; the expression tick off again clears all ticks.
            QWidget* dialog = findDialog();
            if (!dialog)
                return "the find dialog did not open";
            auto tick = [dialog](int i) { return dialog->findChild<QCheckBox*>(QStringLiteral("Check1_%1").arg(i)); };
            tick(3)->setChecked(true);
            for (int i = 0; i < 3; ++i)
                tick(i)->setChecked((s.count >> i) & 1);
            dialog->findChild<QComboBox*>(QStringLiteral("Combo1_0"))->setEditText(toQString(s.text));
            dialog->findChild<QComboBox*>(QStringLiteral("Combo1_1"))->setEditText(toQString(s.other));
            dialog->findChild<QPushButton*>(QStringLiteral("Cmdfind1"))->click();
            tick(3)->setChecked(false);
            dialog->close();
            if (!text_.empty()) {
                RegexOptions o;
                o.ignoreCase = !(s.count & 1);
                o.global = s.count & 2;
                o.multiline = s.count & 4;
                const RegexReplaceResult r = regexReplace(text_, s.text, substituteFindTokens(s.other), o);
                if (r.status == RegexStatus::Ok)
                    text_ = r.text;
            }
            break;
        }
        case Kind::SaveAndOpen: {
            const QString path = folder_ + QStringLiteral("/session.txt");
            services_.fileDialog->answers.push_back(path);
            window_->clickEntry(entry::SaveAs);
            if (window_->state.dirty)
                return "the text is still unsaved after Save As";
            services_.fileDialog->answers.push_back(path);
            window_->clickEntry(entry::Open);
            // The file read back as the encoding policy reads it (a short GBK
            // text may also be valid UTF-8); a text starting with ".LOG" would
            // get a stamp, but the pieces never make one.
            const EncodedFile bytes = encodeFileText(withLineBreaks(text_, breaks_), encoding_);
            const DecodedFile back = decodeFileBytes(bytes.bytes);
            encoding_ = back.encoding;
            breaks_ = detectLineBreaks(back.text);
            text_ = normalizeLineBreaks(back.text);
            first_ = text_;
            break;
        }
        }
        if (a.Text() != text_)
            return "the text\n  before: " + shown(before) + " (selection " + std::to_string(selStartBefore_) + "+" +
                   std::to_string(selLengthBefore_) + ")\n  window: " + shown(a.Text()) + "\n  model:  " + shown(text_);
        if (services_.clipboard->content != clipboard_)
            return "the clipboard\n  window: " + shown(services_.clipboard->content) + "\n  model:  " + shown(clipboard_);
        if (checkUndo)
            return undoAll();
        return {};
    }

private:
    EditArea& area() { return *window_->editArea(); }
    QWidget* findDialog()
    {
        window_->clickEntry(entry::Find);
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("Frmfind") && top->isVisible())
                return top;
        return nullptr;
    }
    bool enabled(EntryId e)
    {
        const QAction* a = window_->entryAction(e);
        return a && a->isEnabled();
    }
    bool visible(EntryId e)
    {
        const QAction* a = window_->entryAction(e);
        return a && a->isVisible();
    }

    void placeSelection(const Step& s)
    {
        EditArea& a = area();
        const int n = a.TextLength();
        a.setSelStart(int(s.at * n));
        a.setSelLength(int(s.span * (n - a.SelStart())));
        // The area keeps line breaks and pairs whole; the model takes its
        // selection as the area has it.
        selStart_ = selStartBefore_ = a.SelStart();
        selLength_ = selLengthBefore_ = a.SelLength();
    }

    void replaceModel(std::int64_t pos, std::int64_t removed, std::u16string_view with)
    {
        text_.replace(std::size_t(pos), std::size_t(removed), with);
        selStart_ = pos + std::int64_t(with.size());
        selLength_ = 0;
    }

    // A locked rule's answer applied to the model; false when the key goes
    // on to the edit area.
    bool followLocked(const LockedTyping& r)
    {
        if (r.consumed) {
            if (r.edits())
                text_.replace(std::size_t(r.start), std::size_t(r.removed), r.inserted);
            selStart_ = r.caret;
            selLength_ = 0;
            return true;
        }
        if (r.unlock)
            locked_ = false;
        return false;
    }
    StringLines lines() const { return StringLines(text_, window_->editArea()->wrapColumns()); }

    void key(Qt::Key k, std::u16string_view text)
    {
        const QString t = k == Qt::Key_Delete || k == Qt::Key_Backspace ? QString() : toQString(text);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, t);
        QCoreApplication::sendEvent(&area(), &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, t);
        QCoreApplication::sendEvent(&area(), &release);
        if (locked_) {
            const LockedKey lk = k == Qt::Key_Return ? LockedKey::Enter
                                 : k == Qt::Key_Backspace ? LockedKey::Backspace
                                                          : LockedKey::Delete;
            if (followLocked(lockedKey(lines(), std::int32_t(selStart_), lk)))
                return;
        }
        if (selLength_ > 0) {
            replaceModel(selStart_, selLength_, k == Qt::Key_Return ? u"\r\n" : u"");
        } else if (k == Qt::Key_Return) {
            replaceModel(selStart_, 0, u"\r\n");
        } else if (k == Qt::Key_Backspace) {
            const std::int64_t p = previousPos(text_, selStart_);
            replaceModel(p, selStart_ - p, u"");
        } else {
            replaceModel(selStart_, nextPos(text_, selStart_) - selStart_, u"");
        }
    }

    // Each character as the keyboard sends it (a pair in one event).
    void typeInto(std::u16string_view text)
    {
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t n = QChar::isHighSurrogate(text[i]) && i + 1 < text.size() ? 2 : 1;
            const std::u16string_view c = text.substr(i, n);
            i += n;
            const Qt::Key k = c == u" " ? Qt::Key_Space : Qt::Key(0);
            QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, toQString(c));
            QCoreApplication::sendEvent(&area(), &press);
            QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, toQString(c));
            QCoreApplication::sendEvent(&area(), &release);
            if (locked_) {
                const LockedTyping r =
                    c == u" " ? lockedKey(lines(), std::int32_t(selStart_), LockedKey::Space)
                              : lockedText(lines(), std::int32_t(selStart_), c);
                if (followLocked(r))
                    continue;
            }
            std::int64_t removed = selLength_;
            if (overwrite_ && removed == 0) {
                std::int64_t end = selStart_;
                if (end < std::int64_t(text_.size()) && !(text_[end] == u'\r' && end + 1 < std::int64_t(text_.size()) &&
                                                          text_[end + 1] == u'\n'))
                    end = nextPos(text_, end);
                removed = end - selStart_;
            }
            replaceModel(selStart_, removed, c);
        }
    }

    void entryStep(const Step& s)
    {
        EditArea& a = area();
        const std::u16string sel = text_.substr(std::size_t(selStart_), std::size_t(selLength_));
        if (s.entry == entry::Paste) {
            // Another program's copy.
            services_.clipboard->setText(s.text);
            clipboard_ = s.text;
        }
        const bool runs = enabled(s.entry) && visible(s.entry) && !(locked_ && isTidy(s.entry));
        const std::u16string_view selElseWhole = selLength_ > 0 ? std::u16string_view(sel) : std::u16string_view(text_);
        if (runs && ((s.entry == entry::DeleteAllOfChar && selLength_ == 0) || s.entry == entry::DeleteLineHeads ||
                     s.entry == entry::DeleteLineTails || s.entry == entry::InsertLineAffixes ||
                     (s.entry == entry::SortLines && sortNeedsDelimiter(selElseWhole)) ||
                     (s.entry == entry::ColumnsToRows && selLength_ > 0)))
            services_.inputBox->answers.push_back(s.text);  // what the input box is answered
        // Text to table opens its dialog unless a drawn table is selected;
        // the session only takes the direct way back to text.
        if (s.entry == entry::TextToTable && !isBoxTableSelection(sel))
            return;
        if (!isTidy(s.entry) || !locked_)
            window_->clickEntry(s.entry);
        if (!runs)
            return;
        if (const ModelEntry* m = modelOf(s.entry); m && m->source == ModelEntry::Table) {
            // The Table menu puts the selection on an empty clipboard first.
            if (selLength_ > 0 && clipboard_.empty())
                clipboard_ = sel;
            if (const std::optional<TableEdit> e = planTableEdit(int(m->table) + 2, text_, selStart_, selLength_))
                text_.replace(std::size_t(e->start), std::size_t(e->length), e->replacement);
            return;
        }
        if (isTidy(s.entry)) {
            // The whole text goes to the clipboard first, as a backup.
            clipboard_ = text_;
            text_ = modelOf(s.entry)->run(text_);
            return;
        }
        if (const ModelEntry* m = modelOf(s.entry); m && m->run) {
            std::u16string_view from = selLength_ > 0 ? std::u16string_view(sel) : std::u16string_view(text_);
            std::u16string result = m->run(from);
            if ((s.entry == entry::ToTraditional || s.entry == entry::ToSimplified) && phrases_)
                result = jf2fjPhrases(from, s.entry == entry::ToTraditional ? kToTraditional : kToSimplified);
            if (selLength_ > 0)
                text_.replace(std::size_t(selStart_), std::size_t(selLength_), result);
            else
                text_ = result;
            return;
        }
        if (s.entry == entry::PhraseConversion) {
            phrases_ = !phrases_;
        } else if (s.entry == entry::SortLines) {
            std::optional<std::u16string> delimiter;
            if (sortNeedsDelimiter(selElseWhole) && !s.text.empty())
                delimiter = s.text;
            std::u16string sorted = sorttxt(selElseWhole, delimiter);
            if (selLength_ > 0)
                text_.replace(std::size_t(selStart_), std::size_t(selLength_), sorted);
            else
                text_ = std::move(sorted);
        } else if (s.entry == entry::RowsToColumns) {
            // The selection (even empty), CR LF, its rows as columns.
            text_.replace(std::size_t(selStart_), std::size_t(selLength_), sel + u"\r\n" + hang2l(sel));
        } else if (s.entry == entry::ColumnsToRows) {
            std::optional<std::u16string> width;
            if (!sel.empty() && !s.text.empty())
                width = s.text;
            text_.replace(std::size_t(selStart_), std::size_t(selLength_), sel + u"\r\n" + l2hang(sel, width));
        } else if (s.entry == entry::TextToTable) {
            text_.replace(std::size_t(selStart_), std::size_t(selLength_), sel + table2text(sel));
        } else if (s.entry == entry::Copy) {
            clipboard_ = sel;
        } else if (s.entry == entry::Cut) {
            clipboard_ = sel;
            text_.replace(std::size_t(selStart_), std::size_t(selLength_), locked_ ? blanksFor(sel) : u"");
        } else if (s.entry == entry::Delete) {
            text_.replace(std::size_t(selStart_), std::size_t(selLength_), locked_ ? blanksFor(sel) : u"");
        } else if (s.entry == entry::Paste) {
            insertModel(clipboard_);
        } else if (s.entry == entry::ChineseDate || s.entry == entry::EnglishDate) {
            // The date of the caption, fixed when the window was made.
            insertModel(toU16(window_->entryAction(s.entry)->text()));
        } else if (s.entry == entry::DeleteBeforeCaret) {
            text_.erase(0, std::size_t(selStart_));
        } else if (s.entry == entry::DeleteAfterCaret) {
            text_.erase(std::size_t(selStart_));
        } else if (s.entry == entry::DeleteSelectedLineBreaks) {
            if (selLength_ > 0)
                text_.replace(std::size_t(selStart_), std::size_t(selLength_), removeLineBreaks(sel));
        } else if (s.entry == entry::DeleteLineHeads || s.entry == entry::DeleteLineTails) {
            const std::optional<std::int64_t> n = answerCount(s.text);
            if (n && *n > 0)
                text_ = s.entry == entry::DeleteLineHeads ? removeLineHeads(text_, *n) : removeLineTails(text_, *n);
        } else if (s.entry == entry::InsertLineAffixes) {
            if (selLength_ > 0) {
                const PrefixSuffix p = splitPrefixSuffix(s.text);
                text_.replace(std::size_t(selStart_), std::size_t(selLength_), addstr(sel, p.prefix, p.suffix));
            }
        } else if (s.entry == entry::DeleteAllOfChar) {
            if (selLength_ > 0) {
                text_ = removeEvery(text_, sel);
            } else {
                for (std::size_t i = 0; i < s.text.size();) {
                    const std::size_t n = nextPos(s.text, std::int64_t(i)) - std::int64_t(i);
                    text_ = removeEvery(text_, s.text.substr(i, n));
                    i += n;
                }
            }
        }
        (void)a;
    }

    template <class T>
    T* openOf()
    {
        for (T* d : window_->findChildren<T*>())
            if (d->isVisible())
                return d;
        return nullptr;
    }

    // The selection replaced by `with`, as a text command writes it (the
    // edit area makes every lone CR or LF a line break).
    void replaceSelection(const std::u16string& with)
    {
        text_.replace(std::size_t(selStart_), std::size_t(selLength_), normalizeLineBreaks(with));
    }

    // A step through a dialog, the tidy panel or the toolbar's number
    // boxes; "" when the window could be driven as planned.
    std::string dialogStep(const Step& s)
    {
        const std::u16string sel = text_.substr(std::size_t(selStart_), std::size_t(selLength_));
        if (!enabled(s.entry) || !visible(s.entry))
            return {};
        const bool tableMenu = s.entry.array == entry::AutoTable.array;
        if (tableMenu && selLength_ > 0 && clipboard_.empty())
            clipboard_ = sel;  // the Table menu's clipboard step
        if (s.entry == entry::InsertSymbol) {
            // A group, the number of copies, a cell clicked with the mouse.
            window_->clickEntry(s.entry);
            auto* d = openOf<SymbolDialog>();
            if (!d)
                return "the symbol dialog did not open";
            const int group = s.pick % int(symbolGroups().size());
            d->groups()->setCurrentRow(group);
            const std::u16string count = s.count < 0 ? std::u16string() : s.text;
            d->countBox()->setText(toQString(count));
            const std::u16string_view groupEntry = symbolGroups()[std::size_t(group)];
            int k = (s.pick >> 4) % kSymbolCells;
            while (!symbolCellVisible(groupEntry, k))
                k = (k + 1) % kSymbolCells;
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(d->cell(k), &release);
            d->close();
            replaceSelection(symbolInsertion(symbolText(symbolCell(groupEntry, k)), symbolCount(count)));
        } else if (s.entry == entry::TextToTable) {
            // The delimiter tab with one of its delimiters and qualifiers.
            if (isBoxTableSelection(sel))
                return {};  // that selection goes back to text without the dialog
            window_->clickEntry(s.entry);
            auto* d = openOf<TextToTableDialog>();
            if (selLength_ == 0)
                return d ? "the text-to-table dialog opened without a selection" : "";
            if (!d)
                return "the text-to-table dialog did not open";
            const int option = s.pick % 4;
            const int qualifier = (s.pick >> 2) % 3;
            d->tabs()->setCurrentIndex(TextToTableDialog::DelimiterTab);
            d->optfgh(option)->click();
            d->findChild<QComboBox*>(QStringLiteral("Combfh"))->setCurrentIndex(qualifier);
            d->cmdbg(0)->click();
            d->close();
            static const std::u16string_view delimiters[] = {u"\t", u";", u",", u" "};
            std::u16string source = sel;
            if (qualifier < 2)
                source = replaceAll(source, qualifier == 0 ? u"\"" : u"'", u"");
            std::u16string delimiter(delimiters[option]);
            bool across = false, down = false, emptyClipboard = false;
            int rows = 0, columns = 0;
            const std::u16string table = text2table(source, delimiter, across, down, rows, columns, emptyClipboard);
            replaceSelection(sel + u"\r\n" + table);
            if (emptyClipboard)
                clipboard_.clear();
        } else if (s.entry == entry::AutoTable) {
            // Four small numbers; OK puts the table in and the lock on.
            window_->clickEntry(s.entry);
            auto* d = openOf<AutoTableDialog>();
            if (!d)
                return "the auto-table dialog did not open";
            long long v[4];
            for (int i = 0; i < 4; ++i) {
                v[i] = 1 + (s.pick >> (3 * i)) % 4;
                d->list(i)->setCurrentIndex(int(v[i]) - 1);
            }
            d->button(0)->click();
            if (const std::optional<std::u16string> in = autoTableInsertion(sel, v[0], v[1], v[2], v[3]))
                replaceSelection(*in);
            locked_ = true;
        } else if (s.entry == entry::TableSwapColumns) {
            // The whole table around the selection, one column moved up or
            // down a few places.
            window_->clickEntry(s.entry);
            const TextSelection table = pickWholeTable(text_, selStart_, selLength_);
            auto* d = openOf<ColumnReorderDialog>();
            const std::u16string tableText = text_.substr(std::size_t(table.start), std::size_t(table.length));
            const std::optional<int> columns = table.length > 0 ? reorderColumnCount(tableText) : std::nullopt;
            if (!columns)
                return d ? "the column dialog opened on no table" : "";
            if (!d)
                return "the column dialog did not open";
            if (d->list()->count() != *columns)
                return "the column dialog lists " + std::to_string(d->list()->count()) + " columns, the model " +
                       std::to_string(*columns);
            std::vector<int> order(static_cast<std::size_t>(*columns));
            for (int i = 0; i < *columns; ++i)
                order[std::size_t(i)] = i;
            int row = s.pick % *columns;
            d->list()->setCurrentRow(row);
            d->list()->item(row)->setSelected(true);
            for (int i = 0; i < std::abs(s.count); ++i) {
                const int to = row + (s.count > 0 ? 1 : -1);
                (s.count > 0 ? d->downButton() : d->upButton())->click();
                if (to >= 0 && to < *columns) {
                    std::swap(order[std::size_t(row)], order[std::size_t(to)]);
                    row = to;
                }
            }
            d->okButton()->click();
            selStart_ = table.start;
            selLength_ = table.length;
            const ReorderResult r = reorderColumns(tableText, order);
            if (r.ok())
                replaceSelection(r.text);
        } else if (s.entry == entry::CombinedReflow) {
            // Some operations ticked, one moved down, applied in list order.
            if (locked_)
                return {};
            window_->clickEntry(s.entry);
            clipboard_ = text_;  // every Tidy entry backs the whole text up first, the panel's too
            auto* panel = window_->findChild<TidyPanel*>();
            if (!panel || panel->isHidden())
                return "the tidy panel did not open";
            std::vector<EntryId> order;
            for (const TidyEntry& op : kTidyOperations)
                order.push_back(op.entry);
            QListWidget* list = panel->list();
            if (list->count() != int(order.size()))
                return "the tidy panel lists " + std::to_string(list->count()) + " operations";
            // Mostly one or two ticks: all twelve would empty most texts.
            std::vector<char> ticked(order.size());
            for (std::size_t i = 0; i < order.size(); ++i) {
                ticked[i] = ((s.pick >> (2 * i)) & 3) == 0;
                list->item(int(i))->setCheckState(ticked[i] ? Qt::Checked : Qt::Unchecked);
            }
            if (s.count > 0) {
                const int row = s.pick % int(order.size());
                list->setCurrentRow(row);
                panel->click(TidyPanel::MoveDown);
                if (row + 1 < int(order.size())) {
                    std::swap(order[std::size_t(row)], order[std::size_t(row) + 1]);
                    std::swap(ticked[std::size_t(row)], ticked[std::size_t(row) + 1]);
                }
            }
            panel->click(TidyPanel::Apply);
            panel->click(TidyPanel::Cancel);
            for (std::size_t i = 0; i < order.size(); ++i) {
                if (!ticked[i])
                    continue;
                clipboard_ = text_;  // each operation backs the whole text up first
                text_ = modelOf(order[i])->run(text_);
            }
        } else {
            // The pages go after their source: keep the texts small.
            if (text_.size() > 3000)
                return {};
            const std::u16string rowsText = s.text, colsText = s.other;
            window_->toolCombo("Cmbh")->setEditText(toQString(rowsText));
            window_->toolCombo("Cmbl")->setEditText(toQString(colsText));
            window_->clickEntry(s.entry);
            const long long rows = readGridNumber(rowsText), cols = readGridNumber(colsText);
            if (s.entry == entry::Vertical || s.entry == entry::Horizontal) {
                const bool whole = selLength_ == 0;
                const std::u16string from = whole ? text_ : sel;
                const ConvertResult r = s.entry == entry::Vertical
                                            ? h2s(from, rows, cols, window_->state.tableChars)
                                            : s2h(from, rows, cols, window_->state.tableChars);
                if (r.ok()) {
                    if (whole)
                        text_ = from + u"\r\n" + r.text;
                    else
                        replaceSelection(from + u"\r\n" + r.text);
                }
            } else if (!text_.empty()) {
                const ConvertResult r = s.entry == entry::PaperMode ? gaozi(text_, rows, cols) : xinjian(text_, rows, cols);
                if (r.ok())
                    text_ += u"\r\n" + r.text;
            }
        }
        return {};
    }

    // Text put in at the selection (under the lock over the table's own
    // characters, or refused outside a table).
    void insertModel(const std::u16string& what)
    {
        std::int64_t selLength = selLength_;
        if (locked_) {
            const std::int64_t reach =
                std::max<std::int64_t>(selLength_, std::min<std::int64_t>(gbLen(what), std::int64_t(text_.size()))) + 1;
            const LockedInsertion target =
                lockedInsertion(std::u16string_view(text_).substr(std::size_t(selStart_), std::size_t(reach)),
                                std::int32_t(selLength_), what);
            if (target.refused)
                return;
            selLength = target.selLength;
        }
        text_.replace(std::size_t(selStart_), std::size_t(selLength), what);
    }

    static bool isTidy(EntryId e) { return e.array == entry::OneKeyReflow.array; }
    const ModelEntry* modelOf(EntryId e)
    {
        static const std::vector<ModelEntry> all = modelEntries();
        for (const ModelEntry& m : all)
            if (m.entry == e)
                return &m;
        return nullptr;
    }

    // Undo as far as it goes gives the first text; Redo as far as it goes
    // gives the last.
    std::string undoAll()
    {
        EditArea& a = area();
        for (int i = 0; i < 100000 && enabled(entry::Undo); ++i)
            window_->clickEntry(entry::Undo);
        if (a.Text() != first_)
            return "Undo to the start\n  window: " + shown(a.Text()) + "\n  model:  " + shown(first_);
        for (int i = 0; i < 100000 && enabled(entry::Redo); ++i)
            window_->clickEntry(entry::Redo);
        if (a.Text() != text_)
            return "Redo to the end\n  window: " + shown(a.Text()) + "\n  model:  " + shown(text_);
        return {};
    }

    testing::ScriptedServices services_;
    std::unique_ptr<Workbench> window_;
    QString folder_;
    std::u16string text_;
    std::u16string first_;
    std::u16string clipboard_;
    std::int64_t selStart_ = 0;
    std::int64_t selLength_ = 0;
    std::int64_t selStartBefore_ = 0;
    std::int64_t selLengthBefore_ = 0;
    bool overwrite_ = false;
    bool locked_ = false;
    bool phrases_ = false;
    FileEncoding encoding_ = FileEncoding::Gbk;
    LineBreaks breaks_ = LineBreaks::CrLf;
};

constexpr int kUndoCheckEvery = 25;

// Runs `steps`; the index of the step that fails and why, or -1.
std::pair<int, std::string> replay(const std::vector<Step>& steps, const QString& folder)
{
    Session session(folder);
    // A crash shrinks nothing: MORAVEL_SESSION_TRACE=1 shows the steps as they run.
    static const bool trace = qEnvironmentVariableIntValue("MORAVEL_SESSION_TRACE") > 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (trace)
            std::fprintf(stderr, "step %zu: %s\n", i, describe(steps[i]).c_str());
        const bool last = i + 1 == steps.size();
        std::string why = session.run(steps[i], last || (i + 1) % kUndoCheckEvery == 0);
        if (!why.empty())
            return {int(i), why};
    }
    return {-1, {}};
}

// The shortest list found that still fails: the failing step's prefix, then
// chunks and single steps taken out while it keeps failing.
std::vector<Step> shrink(std::vector<Step> steps, const QString& folder)
{
    const auto fails = [&](const std::vector<Step>& s) { return replay(s, folder).first >= 0; };
    for (std::size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= steps.size();) {
            std::vector<Step> fewer = steps;
            fewer.erase(fewer.begin() + std::ptrdiff_t(at), fewer.begin() + std::ptrdiff_t(at + chunk));
            if (!fewer.empty() && fails(fewer))
                steps = std::move(fewer);
            else
                at += chunk;
        }
    }
    return steps;
}

// Runs a seed; "" when the session agreed with the model throughout.
std::string runSeed(std::uint32_t seed, int stepCount, bool withDialogs = true)
{
    QTemporaryDir dir;
    std::vector<Step> steps = drawSession(seed, stepCount, withDialogs);
    // MORAVEL_SESSION_KEEP=3,17,... runs only those steps (for shrinking a
    // session that crashes, from outside).
    if (const QString keep = qEnvironmentVariable("MORAVEL_SESSION_KEEP"); !keep.isEmpty()) {
        std::vector<Step> kept;
        for (const QString& i : keep.split(QLatin1Char(',')))
            if (i.toUInt() < steps.size())
                kept.push_back(steps[i.toUInt()]);
        steps = std::move(kept);
    }
    auto [failed, why] = replay(steps, dir.path());
    if (failed < 0)
        return {};
    steps.resize(std::size_t(failed) + 1);
    const std::vector<Step> shortest = shrink(steps, dir.path());
    const auto [at, shortWhy] = replay(shortest, dir.path());
    std::ostringstream o;
    o << "seed " << seed << ": step " << failed << " differs in " << why << "\nshortest list (" << shortest.size()
      << " steps), failing at its step " << at << " in " << shortWhy << ":\n";
    for (const Step& s : shortest)
        o << "  " << describe(s) << "\n";
    return o.str();
}

// Seeds that found faults, kept so they stay mended (7 and 8: a key
// bringing a character outside the BMP was dropped; 1, 2 and 4: a caret put
// between the halves of a pair let Delete and Backspace cut it; 16 and 110:
// locked typing at a horizontal line went down into a row that began inside
// a pair, and later typing after rows to columns hung in the line index;
// 13: the same hang, from a lookup that went on from a place the index found
// before a change across lines; 5059: a locked paste took half of a pair;
// 30160: a regular expression counting units cut a pair, and Redo did not
// give back the text with the half left), then others.
// These run without the dialog steps, as they were found.
constexpr std::uint32_t kFixedSeeds[] = {1, 2, 4, 7, 8, 16, 110, 5059, 30160, 3, 5, 6, 9, 10, 11, 12, 13};
// Seeds with the dialog steps drawn in between (5059: locked typing at a ┃
// put the caret inside the pair beginning the next line; 4, 7, 12, 110 and
// 50043: after auto table and a layout, the line index walked on from a
// place found before a change, overran in Undo or gave the window wrong
// lines; 70130: the table picked for column reorder ended between a CR and
// its LF where a ┛ stood in a cell), then others.
constexpr std::uint32_t kFixedDialogSeeds[] = {5059, 4, 7, 12, 110, 50043, 70130, 16, 1, 2, 3, 5, 6, 8, 9, 10};
constexpr int kFixedSteps = 1000;

TEST(RandomSession, FixedSeedsAgreeWithTheModel)
{
    for (const std::uint32_t seed : kFixedSeeds)
        EXPECT_EQ(runSeed(seed, kFixedSteps, false), "");
    for (const std::uint32_t seed : kFixedDialogSeeds)
        EXPECT_EQ(runSeed(seed, kFixedSteps, true), "");
}

// tools/random_session.sh runs this one with seeds of its own.
TEST(RandomSession, DISABLED_NewSeeds)
{
    const QString range = qEnvironmentVariable("MORAVEL_SESSION_SEEDS", QStringLiteral("1000:10"));
    const int steps = qEnvironmentVariableIntValue("MORAVEL_SESSION_STEPS") > 0
                          ? qEnvironmentVariableIntValue("MORAVEL_SESSION_STEPS")
                          : 1000;
    const std::uint32_t firstSeed = range.section(QLatin1Char(':'), 0, 0).toUInt();
    const std::uint32_t count = range.section(QLatin1Char(':'), 1, 1).toUInt();
    for (std::uint32_t seed = firstSeed; seed < firstSeed + count; ++seed)
        EXPECT_EQ(runSeed(seed, steps), "");
}

}  // namespace
}  // namespace moravel::app
