// Typing into a table with the table lines locked, and the alignment of a
// column block from the menu, through the real editor window (offscreen),
// side by side with the core functions alone.
//
//  BM_LockedTypeChar/<rows>   one typed character in the first cell of the
//                             middle row of a <rows> x 5 table: key event,
//                             the typing rule, the write, the change
//                             notification (undo recorded) and the selection
//                             refresh that writes the caret position into the
//                             status bar
//  BM_CoreLockedTypeChar/<rows> the typing rule alone on the same table
//  BM_MenuAlign / BM_CoreAlign  a column block of a 2,000 x 20 table (the
//                             1,998 rows between its first and last
//                             separator lines) aligned from the menu entry,
//                             and biao9 alone on the same selection
//  BM_MenuReorder / BM_CoreReorder  the first two columns of the 2,000 x 20
//                             table exchanged: the menu entry (the whole table
//                             selected around the caret), the dialog, a move
//                             and OK; and reorderColumns alone
//
// bench/table_typing_ratio.sh runs the row counts interleaved and prints the
// ratio of their medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>

#include <memory>

#include "app_bench_main.h"
#include "dialogs/column_reorder_dialog.h"
#include "editor/edit_area.h"
#include "window/main_window.h"
#include "platform/services.h"
#include "menus/status_panels.h"
#include "table/cell_align.h"
#include "table/column_reorder.h"
#include "table/table_typing.h"
#include "commands/undo_wiring.h"
#include "menus/entries/table.h"

namespace {

using moravel::app::EditArea;
using moravel::app::MainWindow;
namespace entry = moravel::app::entry;

// A table of `rows` rows and `cols` columns eight columns wide, one content
// line per row; every cell holds "ab" at its left.
std::u16string tableText(int rows, int cols)
{
    auto rule = [&](char16_t left, char16_t fill, char16_t tee, char16_t right) {
        std::u16string l(1, left);
        for (int k = 0; k < cols; ++k)
            l += std::u16string(4, fill) + (k + 1 < cols ? tee : right);
        return l + u"\r\n";
    };
    std::u16string content = u"┃";
    for (int k = 0; k < cols; ++k)
        content += std::u16string(u"ab      ") + (k + 1 < cols ? u'│' : u'┃');
    content += u"\r\n";
    std::u16string t = rule(u'┏', u'━', u'┯', u'┓');
    const std::u16string separator = rule(u'┠', u'─', u'┼', u'┨');
    for (int r = 0; r < rows; ++r) {
        t += content;
        t += r + 1 < rows ? separator : rule(u'┗', u'━', u'┷', u'┛');
    }
    return t;
}

// The first cell of the content line of row `row`.
int cellStart(const std::u16string& text, int row)
{
    std::size_t pos = 0;
    for (int line = 0; line < 1 + 2 * row; ++line)
        pos = text.find(u"\r\n", pos) + 2;
    return int(pos) + 1;
}

std::unique_ptr<MainWindow> windowWith(const std::u16string& text)
{
    auto w = std::make_unique<MainWindow>(moravel::app::qtServices());
    w->startUp(QString());
    w->editArea()->setText(text);
    w->editArea()->setRightMargin(65535);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void BM_LockedTypeChar(benchmark::State& state)
{
    const std::u16string text = tableText(int(state.range(0)), 5);
    auto w = windowWith(text);
    w->clickEntry(entry::TableLineLock);
    EditArea& area = *w->editArea();
    const int cell = cellStart(text, int(state.range(0)) / 2);
    int n = 0;
    for (auto _ : state) {
        area.setSelStart(cell);
        const QString c(QChar(n++ % 2 ? u'x' : u'y'));
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c);
        QCoreApplication::sendEvent(&area, &press);
    }
    if (area.TextLength() != int(text.size()) || !w->state.tableLineLock)
        state.SkipWithError("the table changed its size or the lock went off");
    state.counters["undo_elements"] = double(moravel::app::UndoWiring::of(*w)->history().undoStack().size());
    state.counters["panel2"] = double(w->panelText(moravel::app::Panel::Message).size());
}
BENCHMARK(BM_LockedTypeChar)->Arg(10)->Arg(10'000)->Unit(benchmark::kMicrosecond);

void BM_CoreLockedTypeChar(benchmark::State& state)
{
    std::u16string text = tableText(int(state.range(0)), 5);
    const int cell = cellStart(text, int(state.range(0)) / 2);
    int n = 0;
    for (auto _ : state) {
        const moravel::StringLines lines(text);
        const moravel::LockedTyping r = moravel::lockedText(lines, cell, n++ % 2 ? u"x" : u"y");
        text.replace(std::size_t(r.start), std::size_t(r.removed), r.inserted);
    }
}
BENCHMARK(BM_CoreLockedTypeChar)->Arg(10)->Arg(10'000)->Unit(benchmark::kMicrosecond);

constexpr int kBlockRows = 2000;

const std::u16string& blockTable()
{
    static const std::u16string t = tableText(kBlockRows, 20);
    return t;
}

// The second column as a block between the first and the last separator
// line (a block reaching into the top or bottom border is refused): from
// its ┼ on the first separator line to just after its ┼ on the last one.
std::pair<int, int> secondColumnBlock()
{
    const std::u16string& t = blockTable();
    auto lineStart = [&](int line) {
        std::size_t pos = 0;
        for (int k = 0; k < line; ++k)
            pos = t.find(u"\r\n", pos) + 2;
        return int(pos);
    };
    const int start = lineStart(2) + 5;  // ┠ and four ─ before the ┼
    return {start, lineStart(2 * kBlockRows - 2) + 11 - start};
}

void BM_MenuAlign(benchmark::State& state)
{
    auto w = windowWith(blockTable());
    EditArea& area = *w->editArea();
    const auto [start, length] = secondColumnBlock();
    int n = 0;
    for (auto _ : state) {
        area.setSelStart(start);
        area.setSelLength(length);
        w->clickEntry(n++ % 2 ? entry::AlignLeft : entry::AlignRight);
    }
    if (area.SelLength() != length)
        state.SkipWithError("the block was not aligned");
}
BENCHMARK(BM_MenuAlign)->Unit(benchmark::kMillisecond);

void BM_CoreAlign(benchmark::State& state)
{
    const auto [start, length] = secondColumnBlock();
    const std::u16string_view sel = std::u16string_view(blockTable()).substr(std::size_t(start), std::size_t(length));
    int n = 0;
    for (auto _ : state) {
        std::u16string r = moravel::biao9(sel, n++ % 2 ? moravel::kAlignLeft : moravel::kAlignRight);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CoreAlign)->Unit(benchmark::kMillisecond);

void BM_MenuReorder(benchmark::State& state)
{
    auto w = windowWith(blockTable());
    EditArea& area = *w->editArea();
    for (auto _ : state) {
        area.setSelStart(3);
        w->clickEntry(entry::TableSwapColumns);
        moravel::app::ColumnReorderDialog* d = nullptr;
        for (auto* open : w->findChildren<moravel::app::ColumnReorderDialog*>())
            if (open->isVisible())
                d = open;
        if (!d) {
            state.SkipWithError("no dialog");
            return;
        }
        d->list()->setCurrentRow(0);
        d->downButton()->click();
        d->okButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (area.TextLength() != int(blockTable().size()))
        state.SkipWithError("the table changed its size");
}
BENCHMARK(BM_MenuReorder)->Unit(benchmark::kMillisecond);

void BM_CoreReorder(benchmark::State& state)
{
    std::vector<int> order(20);
    for (int k = 0; k < 20; ++k)
        order[std::size_t(k)] = k;
    std::swap(order[0], order[1]);
    for (auto _ : state) {
        moravel::ReorderResult r = moravel::reorderColumns(blockTable(), order);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CoreReorder)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
