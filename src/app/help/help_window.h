// The user guide's window: the guide's pages by title on the left, a search
// box that lists the pages holding every word typed, and the page itself in a
// text browser (links between pages work as in a web browser). The guide is
// a folder of HTML pages shipped with the program (data/help).
#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QUrl;

namespace moravel::app {

// The guide's pages by name; the contents list shows them in this order.
namespace guide {
inline constexpr std::string_view Index = "index.html";
inline constexpr std::string_view WhatsNew = "whatsnew.html";
inline constexpr std::string_view Faq = "faq.html";
inline constexpr std::string_view Report = "report.html";
}  // namespace guide
const std::vector<std::string_view>& guidePages();

// The folder that holds the guide: next to the program (the build tree) or
// under share/moravel/help beside its bin folder (installed). Empty when
// neither holds the guide's first page.
QString findGuideFolder();

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // `folder` holds the pages; pages missing from it are left out of the
    // contents and the search.
    explicit HelpWindow(QString folder, QWidget* parent = nullptr);

    // Shows a page of the guide; false (nothing changes) when its file is
    // missing.
    bool showPage(std::string_view page);
    // The page shown, by file name.
    QString currentPage() const;

    QListWidget* contents() const { return contents_; }
    QLineEdit* searchBox() const { return search_; }
    QListWidget* results() const { return results_; }
    QTextBrowser* browser() const { return browser_; }

    // The pages whose text holds every word of `query` (case ignored), in
    // contents order; none for an empty query.
    QStringList search(const QString& query) const;

private:
    struct Page {
        QString file;
        QString title;
        QString text;  // plain text, for the search
    };
    void runSearch(const QString& query);
    void pageShown(const QUrl& url);

    QString folder_;
    std::vector<Page> pages_;
    QListWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* results_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace moravel::app

namespace moravel::app {

class Workbench;

// The folder the Help entries open: set by setGuideFolder, else
// findGuideFolder().
QString guideFolder();
void setGuideFolder(QString folder);

// Shows a page of the guide in the window's help window (opened on first
// use, one per main window). A guide or page missing from the installation
// is said in a message box, and false is returned.
bool openGuide(Workbench& w, std::string_view page);
HelpWindow* helpWindow(const Workbench& w);

// The About box's text: the version line, an empty line and the notice.
std::u16string aboutText();

}  // namespace moravel::app
