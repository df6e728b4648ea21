// The pass of printText, per character c of the text:
//   1. append c to the pending line;
//   2. above the bottom limit x goes back to the left margin, below it a new
//      page begins;
//   3. at LF or the text's last character: a half line down unless the line
//      holds a table line character, then print the line (a line break ends
//      the printed line);
//   4. when the pending line plus x passes the right limit: a half line
//      down, print it (with the character that made it too wide) and go to
//      the next line;
//   5. let window events run.
#include "print/print_engine.h"

#include "text/compare.h"

namespace moravel {

namespace {

constexpr std::u16string_view kTableLineChars = u"═━─│┃║";

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::u16string decimal(int n)
{
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// The characters read since the last print, with their summed width and
// whether one of them is a table line character.
struct PendingLine {
    std::u16string text;
    double width = 0;
    bool hasTableChar = false;

    void clear()
    {
        text.clear();
        width = 0;
        hasTableChar = false;
    }
};

void printPending(Printer& printer, PendingLine& pending)
{
    std::u16string_view line = pending.text;
    bool endLine = false;
    if (!line.empty() && line.back() == u'\n') {
        line.remove_suffix(1);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        endLine = true;
    }
    printer.print(line, endLine);
    pending.clear();
}

void printFooter(Printer& printer, PrintHost& host, const PageSetup& setup)
{
    const std::u16string& footer = setup.footerText;
    if (footer.empty())
        return;
    const bool hasDate = containsText(footer, u"%d", CompareMode::Text);
    const bool hasPage = containsText(footer, u"%p", CompareMode::Text);
    const double y = printer.scaleHeight() - setup.marginBottom / 2.0;
    if (!hasDate && !hasPage) {
        printer.setCurrentY(y);
        printer.setCurrentX((printer.scaleWidth() - printer.textWidth(footer)) / 2);
        printer.print(footer, false);
        return;
    }
    if (hasDate) {
        const std::u16string date = host.shortDate();
        printer.setCurrentY(y);
        printer.setCurrentX(setup.marginLeft);
        printer.print(date, false);
    }
    if (hasPage) {
        const std::u16string p = pageNumberText(printer.page());
        printer.setCurrentY(y);
        const double w = printer.textWidth(p);
        printer.setCurrentX(hasDate ? printer.scaleWidth() - (w + setup.marginRight)
                                    : (printer.scaleWidth() - w) / 2);
        printer.print(p, false);
    }
}

}  // namespace

bool isTableLineChar(char16_t c)
{
    const char16_t f = foldText(c);
    for (const char16_t t : kTableLineChars)
        if (f == foldText(t))
            return true;
    return false;
}

std::u16string printingStatus(int page) { return u"正在打印第" + decimal(page) + u"页"; }

std::u16string pageNumberText(int page) { return u"第 " + decimal(page) + u" 页"; }

PrintOutcome startPage(Printer& printer, PrintHost& host, const PageSetup& setup, bool newPage)
{
    if (newPage) {
        if (host.cancelRequested())
            return {PrintOutcome::Status::Cancelled, printer.page()};
        if (!printer.newPage())
            return {PrintOutcome::Status::Failed, printer.page()};
    }
    const int page = printer.page();
    host.setStatus(printingStatus(page));

    if (!setup.headerText.empty() && (page != 1 || setup.headerOnFirstPage == 1)) {
        // The setting itself stays "%f".
        const std::u16string h = setup.headerText == u"%f" ? host.windowTitle() : setup.headerText;
        printer.setCurrentY((setup.marginTop - printer.textHeight(h)) / 2);
        printer.setCurrentX((printer.scaleWidth() - printer.textWidth(h)) / 2);
        printer.print(h, false);
    }
    printFooter(printer, host, setup);

    printer.setCurrentY(setup.marginTop);
    printer.setCurrentX(setup.marginLeft);
    return {PrintOutcome::Status::Done, page};
}

PrintOutcome printText(Printer& printer, PrintHost& host, const PageSetup& setup, std::u16string_view text)
{
    host.setBusy(true);
    PrintOutcome outcome = startPage(printer, host, setup, false);
    const double halfLine = printer.textHeight(u"字") / 2;
    const double bottomLimit = printer.scaleHeight() - setup.marginBottom;
    const double rightLimit = printer.scaleWidth() - setup.marginRight;

    PendingLine pending;
    std::size_t i = 0;
    while (outcome.status == PrintOutcome::Status::Done && i < text.size()) {
        std::size_t n = 1;
        if (isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]))
            n = 2;
        const std::u16string_view c = text.substr(i, n);
        i += n;
        const bool last = i == text.size();

        pending.text.append(c);
        pending.width += printer.textWidth(c);
        if (n == 1 && isTableLineChar(c[0]))
            pending.hasTableChar = true;

        if (printer.currentY() <= bottomLimit) {
            printer.setCurrentX(setup.marginLeft);
        } else {
            outcome = startPage(printer, host, setup, true);
            if (outcome.status != PrintOutcome::Status::Done)
                break;
        }

        if (c[0] == u'\n' || last) {
            if (!pending.hasTableChar)
                printer.setCurrentY(printer.currentY() + halfLine);
            printPending(printer, pending);
        }

        if (pending.width + printer.currentX() > rightLimit) {
            printer.setCurrentY(printer.currentY() + halfLine);
            printer.print(pending.text, true);
            pending.clear();
        }

        host.processEvents();
    }

    if (outcome.status == PrintOutcome::Status::Done) {
        outcome.page = printer.page();
        if (!printer.endDoc())
            outcome.status = PrintOutcome::Status::Failed;
    } else {
        printer.abortDoc();
    }
    host.setBusy(false);
    host.setStatus(u"");
    return outcome;
}

PrintOutcome printJob(Printer& printer, PrintHost& host, const PageSetup& setup, std::u16string_view text)
{
    printer.print(u" ", false);
    return printText(printer, host, setup, text);
}

}  // namespace moravel
