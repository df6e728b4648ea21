/*
 * Builds the guide viewer window. The constructor reads each guide page found in the folder once,
 * keeping its file name, HTML title and plain text in pages_, and lists the titles in the contents
 * list. Typing in the search box runs search over those kept texts and fills the results list,
 * which stays hidden while the query is blank. Clicking or activating an item in either list calls
 * showPage, which loads the file into the QTextBrowser. The browser's sourceChanged signal then
 * brings pageShown to select the matching contents row, also after a link inside a page was
 * followed.
 */
#include "help/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace moravel::app {

namespace {

QString latin1(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// Item data role that holds a page's file name; both lists store it the same way, so one open
// lambda serves both.
constexpr int kFileRole = Qt::UserRole;

}  // namespace

const std::vector<std::string_view>& guidePages()
{
    // This order is the contents order and therefore also the order search returns its matches in.
    static const std::vector<std::string_view> pages = {
        guide::Index, "file.html",    "edit.html", "tidy.html",     "convert.html", "table.html",
        "window.html", "cli.html", guide::WhatsNew, guide::Faq, guide::Report,
    };
    return pages;
}

QString findGuideFolder()
{
    const QString exe = QCoreApplication::applicationDirPath();
    // The build-tree folder is tried before the installed one, and the first that holds the index
    // page wins; cleanPath folds the "/.." away so later paths and search paths are tidy.
    for (const QString& folder : {exe + QStringLiteral("/help"), exe + QStringLiteral("/../share/moravel/help")})
        if (QFileInfo::exists(folder + QLatin1Char('/') + latin1(guide::Index)))
            return QDir::cleanPath(folder);
    return {};
}

HelpWindow::HelpWindow(QString folder, QWidget* parent) : QWidget(parent, Qt::Window), folder_(std::move(folder))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Moravel 帮助"));
    resize(900, 640);

    // Titles and plain texts of the pages, read once: the search runs over
    // them without touching the files again.
    for (std::string_view name : guidePages()) {
        QFile f(folder_ + QLatin1Char('/') + latin1(name));
        // A page that cannot be opened is skipped, so it appears neither in the contents nor in
        // any search result.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QTextDocument doc;
        doc.setHtml(QString::fromUtf8(f.readAll()));
        // The title comes from the page's HTML <title>; a page without one is listed under its
        // file name, e.g. "cli.html".
        QString title = doc.metaInformation(QTextDocument::DocumentTitle);
        if (title.isEmpty())
            title = latin1(name);
        pages_.push_back({latin1(name), title, doc.toPlainText()});
    }

    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("contents"));
    for (const Page& p : pages_) {
        auto* item = new QListWidgetItem(p.title, contents_);
        item->setData(kFileRole, p.file);
    }
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("搜索"));
    search_->setClearButtonEnabled(true);
    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("results"));
    results_->hide();
    browser_ = new QTextBrowser;
    browser_->setObjectName(QStringLiteral("browser"));
    // Links are handled inside the browser rather than handed to the desktop; the search path lets
    // relative links and images resolve against the guide folder.
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({folder_});

    auto* left = new QWidget;
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(new QLabel(QStringLiteral("目录")));
    leftColumn->addWidget(contents_, 2);
    leftColumn->addWidget(search_);
    leftColumn->addWidget(results_, 1);
    auto* split = new QSplitter;
    split->addWidget(left);
    split->addWidget(browser_);
    // The browser gets stretch 3 against the left column's default, so most extra width goes to
    // the page.
    split->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(split);

    // Items without kFileRole data, such as the "没有找到" line, give an empty name; showPage then
    // tests folder_ + "/", which is no file, and returns false without changing anything.
    auto open = [this](QListWidgetItem* item) {
        if (item)
            showPage(item->data(kFileRole).toString().toStdString());
    };
    connect(contents_, &QListWidget::itemActivated, this, open);
    connect(contents_, &QListWidget::itemClicked, this, open);
    connect(results_, &QListWidget::itemActivated, this, open);
    connect(results_, &QListWidget::itemClicked, this, open);
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::runSearch);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::pageShown);
}

bool HelpWindow::showPage(std::string_view page)
{
    const QString path = folder_ + QLatin1Char('/') + latin1(page);
    // Checked before touching the browser, so a missing page leaves the shown page and the
    // contents selection as they were.
    if (!QFileInfo(path).isFile())
        return false;
    browser_->setSource(QUrl::fromLocalFile(path));
    // A page found by the search opens at the first place that holds the
    // first word typed.
    const QString word = search_->text().simplified().section(QLatin1Char(' '), 0, 0);
    if (!word.isEmpty() && !results_->isHidden())
        browser_->find(word);
    return true;
}

QString HelpWindow::currentPage() const { return browser_->source().fileName(); }

QStringList HelpWindow::search(const QString& query) const
{
    // simplified plus SkipEmptyParts turn "a  b " into ["a", "b"]; each word must occur somewhere
    // in the page's text or title, not necessarily together.
    const QStringList words = query.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList found;
    if (words.isEmpty())
        return found;
    for (const Page& p : pages_) {
        bool all = true;
        for (const QString& w : words)
            all = all && (p.text.contains(w, Qt::CaseInsensitive) || p.title.contains(w, Qt::CaseInsensitive));
        if (all)
            found << p.file;
    }
    return found;
}

void HelpWindow::runSearch(const QString& query)
{
    results_->clear();
    const QStringList found = search(query);
    // Walking pages_ rather than found keeps the results in contents order and gives each item its
    // title.
    for (const Page& p : pages_)
        if (found.contains(p.file)) {
            auto* item = new QListWidgetItem(p.title, results_);
            item->setData(kFileRole, p.file);
        }
    // A blank query shows no list at all, while a non-blank query with no match shows the single
    // "没有找到" line instead of an empty list.
    if (!query.simplified().isEmpty() && found.isEmpty())
        new QListWidgetItem(QStringLiteral("没有找到"), results_);
    results_->setVisible(!query.simplified().isEmpty());
}

// Keeps the contents list on the page shown, also after a link was followed
// (the browser announces the new address before source() gives it).
void HelpWindow::pageShown(const QUrl& url)
{
    // Matching is by file name only; a page absent from the contents leaves the current row as it
    // was.
    const QString file = url.fileName();
    for (int i = 0; i < contents_->count(); ++i)
        if (contents_->item(i)->data(kFileRole).toString() == file) {
            // Blocks the list's signals while the row is set, so this selection made by the code
            // does not reach anything listening to contents_.
            const QSignalBlocker quiet(contents_);
            contents_->setCurrentRow(i);
            return;
        }
}

}  // namespace moravel::app
