// Printing to PDF end to end: `moravel --print-pdf` writes the file, and
// pdftotext reads the pages back (compared after NFKC normalisation and
// folding CJK radicals, since it gives some Chinese characters as those).
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "app_test_util.h"
#include "platform/date_time_text.h"
#include "printing/qt_printer.h"

using namespace moravel;
using namespace moravel::app;
using namespace moravel::app::testing;

namespace {

// pdftotext gives some characters as CJK radicals ("⻚" for "页"): NFKC
// folds those of the Kangxi block, the Unicode table of equivalent unified
// ideographs the others.
const QHash<char32_t, char32_t>& radicalFolds()
{
    static const QHash<char32_t, char32_t> folds = [] {
        QHash<char32_t, char32_t> m;
        QFile f(QStringLiteral("/usr/share/unicode/EquivalentUnifiedIdeograph.txt"));
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& raw : f.readAll().split('\n')) {
                const QByteArray line = raw.left(raw.indexOf('#')).trimmed();
                const qsizetype semi = line.indexOf(';');
                if (semi < 0)
                    continue;
                const QByteArray from = line.left(semi).trimmed();
                const char32_t to = char32_t(line.mid(semi + 1).trimmed().toUInt(nullptr, 16));
                const qsizetype dots = from.indexOf("..");
                const char32_t first = char32_t(from.left(dots < 0 ? from.size() : dots).toUInt(nullptr, 16));
                const char32_t last = dots < 0 ? first : char32_t(from.mid(dots + 2).toUInt(nullptr, 16));
                for (char32_t c = first; c <= last; ++c)
                    m.insert(c, to);
            }
        }
        return m;
    }();
    return folds;
}

QString folded(const QString& s)
{
    QString out;
    for (char32_t c : s.normalized(QString::NormalizationForm_KC).toUcs4()) {
        const char32_t to = radicalFolds().value(c, c);
        out += QString::fromUcs4(&to, 1);
    }
    return out;
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return folded(QString::fromUtf8(p.readAllStandardOutput()));
}

// A field of pdfinfo's answer ("Pages", "Title").
QString pdfInfo(const QString& pdf, const QString& field)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

int pdfPages(const QString& pdf)
{
    const QString pages = pdfInfo(pdf, QStringLiteral("Pages"));
    return pages.isEmpty() ? -1 : pages.toInt();
}

QString withoutSpaces(QString s)
{
    s.remove(QLatin1Char(' '));
    s.remove(QLatin1Char('\n'));
    return s;
}

TEST(PrintPdf, CommandLinePrintsPagesWithHeaderFooterAndTextInOrder)
{
    QTemporaryDir dir;
    // 90 numbered lines and one line far wider than the page, which must be
    // cut and continue on the following lines.
    QString text;
    for (int i = 1; i <= 90; ++i)
        text += QStringLiteral("第%1行：春眠不觉晓，处处闻啼鸟。\r\n").arg(i);
    QString longLine;
    for (int i = 0; i < 12; ++i)
        longLine += QStringLiteral("夜来风雨声花落知多少") + QString::number(i);
    text += longLine;
    const QString input = writeFile(dir, QStringLiteral("诗.txt"), text.toUtf8());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));

    QProcess run;
    run.start(QStringLiteral(MORAVEL_BIN), {QStringLiteral("--print-pdf"), pdf, input});
    ASSERT_TRUE(run.waitForFinished(120000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

    const int pages = pdfPages(pdf);
    EXPECT_EQ(pdfInfo(pdf, QStringLiteral("Title")), QStringLiteral("诗.txt")) << "the job is named after the file";
    const QStringList pageTexts = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages, 3);
    ASSERT_EQ(pageTexts.size(), pages);

    const QString date = shortDateText(QDate::currentDate());
    QString body;
    int nextLine = 1;
    for (int k = 1; k <= pages; ++k) {
        // Characters are printed in cells, so pdftotext puts spaces between
        // narrow glyphs: the page's text is compared without them.
        QString page = pageTexts[k - 1];
        page.remove(QLatin1Char(' '));
        SCOPED_TRACE("page " + std::to_string(k));
        EXPECT_TRUE(page.contains(QStringLiteral("第%1页").arg(k))) << page.toStdString();
        EXPECT_TRUE(page.contains(date));
        // The default header "Moravel" from page 2 on.
        EXPECT_EQ(page.contains(QStringLiteral("Moravel")), k > 1);
        // Whole lines, in order, continuing from the page before.
        int first = nextLine;
        while (nextLine <= 90 && page.contains(folded(QStringLiteral("第%1行：").arg(nextLine))))
            ++nextLine;
        if (k < pages) {
            EXPECT_GT(nextLine, first) << "every page but the last holds numbered lines";
        }
        body += page;
    }
    EXPECT_EQ(nextLine, 91) << "every numbered line printed";
    EXPECT_TRUE(withoutSpaces(body).contains(folded(longLine))) << "the long line continues in order";
    const qsizetype at = body.indexOf(folded(QStringLiteral("夜来风雨声")));
    ASSERT_GE(at, 0);
    EXPECT_GE(body.mid(at, longLine.size() + 40).count(QLatin1Char('\n')), 2) << "the long line is cut";
    EXPECT_TRUE(QFileInfo(pdf).permissions() & QFileDevice::ReadOther);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files).size(), 2) << "no temporary file left";
}

// A host whose user cancels at the first page break.
class CancellingHost : public PrintHost {
public:
    std::u16string windowTitle() override { return u"t"; }
    std::u16string shortDate() override { return u"d"; }
    void setStatus(std::u16string_view) override {}
    void setBusy(bool) override {}
    void processEvents() override {}
    bool cancelRequested() override { return true; }
};

TEST(PrintPdf, RefusedOrCancelledJobsLeaveTheTargetAlone)
{
    QTemporaryDir dir;
    const QString pdf = writeFile(dir, QStringLiteral("old.pdf"), "old");
    PrinterSettings settings;
    PageSetup setup;
    setup.marginTop = 99999;
    CancellingHost host;
    std::u16string text;
    for (int i = 0; i < 200; ++i)
        text += u"甲乙丙丁\r\n";

    QPrinter printer(QPrinter::HighResolution);
    setUpPdfOutput(printer, pdf);
    PrintJobResult r = runPrintJob(printer, settings, setup, text, host);
    EXPECT_EQ(r.status, PrintJobResult::Status::NoPrintableArea);
    EXPECT_EQ(printJobMessage(r), kNoPrintableAreaMessage);

    setup.marginTop = 1440;
    r = runPrintJob(printer, settings, setup, text, host);
    EXPECT_EQ(r.status, PrintJobResult::Status::Cancelled);
    EXPECT_EQ(r.page, 1);
    EXPECT_EQ(readFile(pdf), "old");
    EXPECT_EQ(printer.outputFileName(), pdf) << "the printer still names the chosen file";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files), QStringList{QStringLiteral("old.pdf")});

    // A folder that does not exist: told, nothing printed.
    setUpPdfOutput(printer, dir.filePath(QStringLiteral("no/such/out.pdf")));
    r = runPrintJob(printer, settings, setup, text, host);
    EXPECT_EQ(r.status, PrintJobResult::Status::CannotStart);
    EXPECT_FALSE(printJobMessage(r).empty());
}

// A host that lets the job run to its end.
class QuietHost : public CancellingHost {
public:
    bool cancelRequested() override { return false; }
};

// PDF output follows the rules of text saves: a read-only file is refused
// before anything is printed, an existing file keeps its owner and mode, a
// link is written through, and a folder is told with the system's reason.
TEST(PrintPdf, OutputIsSavedAsTextsAre)
{
    QTemporaryDir dir;
    PrinterSettings settings;
    PageSetup setup;
    applyDefaultFormat(setup, settings.font);
    QuietHost host;
    const std::u16string text = u"甲乙丙丁\r\n";
    const auto print = [&](const QString& path) {
        QPrinter printer(QPrinter::HighResolution);
        setUpPdfOutput(printer, path);
        return runPrintJob(printer, settings, setup, text, host);
    };
    const auto mode = [](const QString& path) {
        struct stat st {};
        ::stat(QFile::encodeName(path).constData(), &st);
        return st;
    };
    const auto isPdf = [](const QString& path) { return readFile(path).startsWith("%PDF"); };

    const QString readOnly = writeFile(dir, QStringLiteral("ro.pdf"), "old");
    ::chmod(QFile::encodeName(readOnly).constData(), 0444);
    PrintJobResult r = print(readOnly);
    EXPECT_EQ(r.status, PrintJobResult::Status::CannotStart);
    EXPECT_EQ(r.page, 0) << "refused before printing";
    EXPECT_NE(printJobMessage(r).find(u"只读"), std::u16string::npos) << utf8(printJobMessage(r));
    EXPECT_EQ(readFile(readOnly), "old");

    const QString kept = writeFile(dir, QStringLiteral("kept.pdf"), "old");
    ::chmod(QFile::encodeName(kept).constData(), 0640);
    if (::geteuid() == 0) {
        // Another user's file in a folder the caller may write.
        ASSERT_EQ(::chown(QFile::encodeName(kept).constData(), 65534, 65534), 0);
    }
    const struct stat before = mode(kept);
    EXPECT_EQ(print(kept).status, PrintJobResult::Status::Done);
    EXPECT_TRUE(isPdf(kept));
    EXPECT_EQ(mode(kept).st_mode & 07777, 0640u);
    EXPECT_EQ(mode(kept).st_uid, before.st_uid);
    EXPECT_EQ(mode(kept).st_gid, before.st_gid);

    const QString real = writeFile(dir, QStringLiteral("real.pdf"), "old");
    const QString link = dir.filePath(QStringLiteral("link.pdf"));
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(print(link).status, PrintJobResult::Status::Done);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(isPdf(real));

    const QString folder = dir.filePath(QStringLiteral("folder.pdf"));
    ASSERT_TRUE(QDir().mkdir(folder));
    r = print(folder);
    EXPECT_EQ(r.status, PrintJobResult::Status::CannotStart);
    const std::u16string message = printJobMessage(r);
    EXPECT_NE(message.find(toU16(QString::fromLocal8Bit(std::strerror(EISDIR)))), std::u16string::npos)
        << utf8(message);
    EXPECT_EQ(message.find(u"打印第"), std::u16string::npos) << "not an error on a page";

    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Hidden | QDir::Files | QDir::NoDotAndDotDot).size(), 4)
        << "no temporary file left";
}

}  // namespace
