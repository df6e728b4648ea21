// A printer and a window for the print engine's tests: every call that
// puts something on paper or on the status line is recorded.
//
// Widths are additive: ASCII characters 120 twips, everything else 240,
// control characters 0; every text is 240 twips high, which is also the line
// height.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "print/printer.h"
#include "text/utf8.h"

struct PrintCall {
    enum Kind { Print, NewPage, EndDoc, AbortDoc } kind;
    int page = 0;
    double x = 0;
    double y = 0;
    std::u16string text;
    bool endLine = false;

    std::string str() const
    {
        std::ostringstream o;
        switch (kind) {
        case Print:
            o << "p" << page << " (" << x << "," << y << ") '" << moravel::toUtf8(text) << "'" << (endLine ? " /" : "");
            break;
        case NewPage: o << "newPage"; break;
        case EndDoc: o << "endDoc"; break;
        case AbortDoc: o << "abortDoc"; break;
        }
        return o.str();
    }
};

class FakePrinter : public moravel::Printer {
public:
    double width = 12000;   // printable area
    double height = 16000;
    int failNewPageAt = 0;  // newPage fails while on this page (0: never)
    bool failEndDoc = false;

    std::vector<PrintCall> calls;
    long long measuredUnits = 0;  // code units passed to textWidth

    static constexpr double kLineHeight = 240;

    double scaleWidth() const override { return width; }
    double scaleHeight() const override { return height; }
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    int page() const override { return page_; }

    static double charWidth(char16_t c) { return c < 0x20 ? 0 : c < 0x80 ? 120 : 240; }

    double textWidth(std::u16string_view text) override
    {
        measuredUnits += static_cast<long long>(text.size());
        return widthOf(text);
    }
    static double widthOf(std::u16string_view text)
    {
        double w = 0;
        for (char16_t c : text)
            if (c < 0xDC00 || c > 0xDFFF)  // a surrogate pair counts once
                w += charWidth(c);
        return w;
    }
    double textHeight(std::u16string_view) override { return kLineHeight; }

    void print(std::u16string_view text, bool endLine) override
    {
        calls.push_back({PrintCall::Print, page_, x_, y_, std::u16string(text), endLine});
        if (endLine) {
            x_ = 0;
            y_ += kLineHeight;
        } else {
            x_ += widthOf(text);
        }
    }
    bool newPage() override
    {
        if (page_ == failNewPageAt)
            return false;
        calls.push_back({PrintCall::NewPage, page_});
        ++page_;
        x_ = y_ = 0;
        return true;
    }
    bool endDoc() override
    {
        calls.push_back({PrintCall::EndDoc, page_});
        return !failEndDoc;
    }
    void abortDoc() override { calls.push_back({PrintCall::AbortDoc, page_}); }

    // The printed texts in order, for tests that look only at them.
    std::vector<std::u16string> printedTexts() const
    {
        std::vector<std::u16string> out;
        for (const auto& c : calls)
            if (c.kind == PrintCall::Print)
                out.push_back(c.text);
        return out;
    }
    std::string log() const
    {
        std::string s;
        for (const auto& c : calls)
            s += c.str() + "\n";
        return s;
    }

private:
    double x_ = 0;
    double y_ = 0;
    int page_ = 1;
};

class FakeHost : public moravel::PrintHost {
public:
    std::u16string title = u"C:/书/甲.txt - Moravel V4.20";
    std::u16string date = u"2026/12/16";
    std::vector<std::u16string> statuses;
    std::vector<bool> busy;
    long long eventRuns = 0;
    // Asked between pages; cancels when it returns true.
    std::function<bool(int askedTimes)> cancel;
    int cancelAsks = 0;

    std::u16string windowTitle() override { return title; }
    std::u16string shortDate() override { return date; }
    void setStatus(std::u16string_view text) override { statuses.emplace_back(text); }
    void setBusy(bool b) override { busy.push_back(b); }
    void processEvents() override { ++eventRuns; }
    bool cancelRequested() override { return cancel && cancel(++cancelAsks); }
};
