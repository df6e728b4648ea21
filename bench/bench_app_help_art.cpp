// The editor's side of two things users wait for: opening the help window
// (the guide's pages read for the contents and the search, the first page
// shown), beside showing the same first page in a bare QTextBrowser; and
// Generate in the character-art dialog at the smallest step (the art
// written as the whole text, recorded for undo), beside the sampling alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>

#include <memory>

#include "app_bench_main.h"
#include "dialogs/char_art_dialog.h"
#include "platform/char_art_picture.h"
#include "editor/edit_area.h"
#include "help/help_window.h"
#include "window/main_window.h"
#include "testing/scripted_services.h"

using moravel::app::testing::ScriptedServices;

namespace {

using namespace moravel;
using namespace moravel::app;

// The guide as shipped, next to the source.
const QString kGuide = QStringLiteral(MORAVEL_GUIDE_DIR);

void BM_OpenHelpWindow(benchmark::State& state)
{
    for (auto _ : state) {
        HelpWindow help(kGuide);
        help.showPage(guide::Index);
        help.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(help.contents()->count());
    }
}
BENCHMARK(BM_OpenHelpWindow)->Unit(benchmark::kMillisecond);

void BM_FirstPageInBareBrowser(benchmark::State& state)
{
    for (auto _ : state) {
        QTextBrowser browser;
        browser.setSearchPaths({kGuide});
        browser.setSource(QUrl::fromLocalFile(kGuide + QStringLiteral("/index.html")));
        browser.resize(700, 600);
        browser.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(browser.document());
    }
}
BENCHMARK(BM_FirstPageInBareBrowser)->Unit(benchmark::kMillisecond);

struct ArtEditor {
    ScriptedServices scripted;
    std::unique_ptr<MainWindow> w;
    QTemporaryDir dir;
    ArtEditor()
    {
        w = std::make_unique<MainWindow>(scripted.services());
        QImage picture(109, 109, QImage::Format_RGB32);
        for (int y = 0; y < 109; ++y)
            for (int x = 0; x < 109; ++x)
                picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x * y) & 255));
        const QString path = dir.filePath(QStringLiteral("p.png"));
        picture.save(path);
        scripted.fileDialog->answers = {path};
        showCharArtDialog(*w);
        charArtDialog(*w)->loadPicture();
        charArtDialog(*w)->scrollBar(CharArtDialog::Step)->setValue(10);
    }
};

void BM_GenerateAtStep10(benchmark::State& state)
{
    ArtEditor e;
    CharArtDialog* dialog = charArtDialog(*e.w);
    for (auto _ : state)
        dialog->generate();
    state.counters["units"] = double(e.w->editArea()->TextLength());
}
BENCHMARK(BM_GenerateAtStep10)->Unit(benchmark::kMillisecond);

void BM_SamplingAloneAtStep10(benchmark::State& state)
{
    ArtEditor e;
    const CharArtBox& box = charArtDialog(*e.w)->box();
    for (auto _ : state) {
        std::u16string art = charArt(box, 50, 10);
        benchmark::DoNotOptimize(art.data());
    }
}
BENCHMARK(BM_SamplingAloneAtStep10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return runAppBenchmarks(argc, argv); }
