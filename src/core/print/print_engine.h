// The print engine: puts a plain text on pages with the page settings.
//
// Lines break at LF and where a line grows past the right margin; every
// printed line moves down by a half line (half the height of "字") before
// it is printed, except a line ending at a line break (or the end of the
// text) that holds a table line character ("═━─│┃║"), so box-drawn tables
// stay joined. A new page starts when the next character is read below the
// bottom margin. Each page gets the header (not on page 1 unless asked) and
// the footer, and the status line shows "正在打印第N页".
#pragma once

#include <string>
#include <string_view>

#include "print/page_setup.h"
#include "print/printer.h"

namespace moravel {

struct PrintOutcome {
    enum class Status {
        Done,       // the document was ended
        Cancelled,  // the user stopped it between pages; the job was given up
        Failed,     // a printer operation failed; the job was given up
    };
    Status status = Status::Done;
    int page = 0;  // the page reached
};

// Begins a page: with `newPage` the current page is ended first (unless the
// user asked to stop, or the printer fails: then nothing more happens and
// the outcome says so). Then the status line, the header, the footer, and
// the position moves to the top-left corner inside the margins.
PrintOutcome startPage(Printer& printer, PrintHost& host, const PageSetup& setup, bool newPage);

// Prints `text` and ends the document (gives the job up when cancelled or
// failed). The hourglass is shown while it runs; afterwards the pointer is
// the default one again and the status line is empty.
//
// Each character costs the measurement of that character alone: the width
// of the pending line is kept as a running sum, which is what measuring the
// pending text whole gives (see Printer::textWidth). A surrogate pair is one
// character and is never cut.
PrintOutcome printText(Printer& printer, PrintHost& host, const PageSetup& setup, std::u16string_view text);

// The Print command's job: one space at the printer's starting position
// (it opens the job), then printText.
PrintOutcome printJob(Printer& printer, PrintHost& host, const PageSetup& setup, std::u16string_view text);

// "正在打印第" + page + "页".
std::u16string printingStatus(int page);
// "第 " + page + " 页", the footer's page number.
std::u16string pageNumberText(int page);

// Whether `c` marks its line as part of a box-drawn table.
bool isTableLineChar(char16_t c);

}  // namespace moravel
