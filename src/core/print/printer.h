// What the print engine needs from a printer and from the window around it.
//
// The printer keeps a current print position and measures text in twips in
// its current font. The app's Qt printer implements it over QPrinter; tests
// use a fake that records every call.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

class Printer {
public:
    virtual ~Printer() = default;

    // The printable area of a page, twips.
    virtual double scaleWidth() const = 0;
    virtual double scaleHeight() const = 0;

    // The current print position, twips from the printable area's top left.
    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    // Number of the page being printed, from 1.
    virtual int page() const = 0;

    // Width and height of `text` as one line in the current font. The width
    // must be the sum of the widths of its characters (measured one at a
    // time): the engine adds up a growing line a character at a time and
    // relies on getting the same figure as measuring it whole.
    virtual double textWidth(std::u16string_view text) = 0;
    virtual double textHeight(std::u16string_view text) = 0;

    // Prints `text` (one line, no line break) at the current position; x
    // moves past it. With `endLine`, the position then goes to the start of
    // the next line: x 0, y down by the font's line height.
    virtual void print(std::u16string_view text, bool endLine) = 0;

    // Ends the current page and begins the next (page number + 1). False
    // when the printer failed; the job cannot go on.
    virtual bool newPage() = 0;
    // Ends the document: the job is complete. False when the printer failed.
    virtual bool endDoc() = 0;
    // Gives the job up (cancelled or failed): nothing of it is delivered.
    virtual void abortDoc() = 0;
};

// The window the job runs in.
class PrintHost {
public:
    virtual ~PrintHost() = default;
    // The main window's title, for the "%f" header.
    virtual std::u16string windowTitle() = 0;
    // Today's date in the system's short date format, for the "%d" footer.
    virtual std::u16string shortDate() = 0;
    // Status bar panel 2, the shared message line.
    virtual void setStatus(std::u16string_view text) = 0;
    // The hourglass pointer on (true) or the default pointer again (false).
    virtual void setBusy(bool busy) = 0;
    // Lets pending window events run; called after every character, so an
    // implementation may skip most calls as long as the window stays
    // responsive.
    virtual void processEvents() = 0;
    // Whether the user asked to stop the job; looked at between pages.
    virtual bool cancelRequested() = 0;
};

}  // namespace moravel
