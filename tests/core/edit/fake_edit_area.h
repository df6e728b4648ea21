// An in-memory edit area in the CR LF model for the undo and text-command
// tests.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "edit/text_change.h"
#include "edit/text_area.h"
#include "text/code_points.h"

class FakeEditArea : public moravel::TextArea {
public:
    std::u16string text;
    std::int32_t selStart = 0;
    std::int32_t selLength = 0;

    // The change notification, raised after every change of the text.
    std::function<void(const moravel::TextChange&)> onChange;

    // What the history asked for beyond the plain edit operations.
    int hideCalls = 0;
    int showCalls = 0;
    int focusCalls = 0;
    bool hiddenNow = false;
    mutable long long charsRead = 0;       // through textRange
    mutable bool askedOutsideText = false;  // a selection or range outside the text was requested
    // Like an edit area that turns every lone CR or LF written into it into
    // a line break.
    bool normalizeBreaks = false;
    bool keepsEdgesWhole = false;

    std::int32_t textLength() const override { return std::int32_t(text.size()); }
    std::u16string wholeText() const override
    {
        charsRead += std::int64_t(text.size());
        return text;
    }
    std::int32_t selectionStart() const override { return selStart; }
    std::int32_t selectionLength() const override { return selLength; }

    std::u16string textRange(std::int32_t start, std::int32_t length) const override
    {
        if (start < 0 || length < 0 || std::int64_t(start) + length > std::int64_t(text.size())) {
            askedOutsideText = true;
            return {};
        }
        charsRead += length;
        return text.substr(std::size_t(start), std::size_t(length));
    }

    // Like the control: the caret is kept inside the text, setting it
    // clears the selection, a selection is cut at the end of the text; with
    // `keepsEdgesWhole` neither the caret nor a selection's end stays
    // between the halves of a surrogate pair or of a CR LF.
    void setSelStart(std::int32_t start) override
    {
        if (start < 0 || start > textLength())
            askedOutsideText = true;
        selStart = std::clamp(start, std::int32_t(0), textLength());
        if (splitsCharacter(selStart))
            --selStart;
        selLength = 0;
    }
    void setSelLength(std::int32_t length) override
    {
        if (length < 0 || std::int64_t(selStart) + length > textLength())
            askedOutsideText = true;
        selLength = std::clamp(length, std::int32_t(0), textLength() - selStart);
        if (splitsCharacter(selStart + selLength))
            ++selLength;
    }
    void replaceRange(std::int32_t start, std::int32_t length, std::u16string_view t) override
    {
        if (start < 0 || length < 0 || std::int64_t(start) + length > textLength())
            askedOutsideText = true;
        select(start, length);
        setSelText(t);
    }
    bool splitsCharacter(std::int32_t pos) const
    {
        return keepsEdgesWhole && pos > 0 && pos < textLength() &&
               ((text[pos - 1] == u'\r' && text[pos] == u'\n') ||
                moravel::splitsSurrogatePair(text, std::size_t(pos)));
    }
    void setSelText(std::u16string_view t) override
    {
        if (!normalizeBreaks)
            return replaceSelection(t);
        std::u16string n;
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
                continue;  // the CR of a pair: the LF writes the pair
            n += (t[i] == u'\r' || t[i] == u'\n') ? u"\r\n" : std::u16string(1, t[i]);
        }
        replaceSelection(n);
    }

    void hideSelection(bool hide) override
    {
        (hide ? hideCalls : showCalls)++;
        hiddenNow = hide;
    }
    void setFocus() override { ++focusCalls; }

    // User actions, each raising one change notification when the text
    // changes.
    void select(std::int32_t start, std::int32_t length)
    {
        selStart = std::clamp(start, std::int32_t(0), textLength());
        selLength = std::clamp(length, std::int32_t(0), textLength() - selStart);
    }
    void replaceSelection(std::u16string_view t)
    {
        moravel::TextChange c{selStart, text.substr(std::size_t(selStart), std::size_t(selLength)),
                              std::u16string(t)};
        text.replace(std::size_t(selStart), std::size_t(selLength), t);
        selStart += std::int32_t(t.size());
        selLength = 0;
        if ((!c.removed.empty() || !c.inserted.empty()) && onChange)
            onChange(c);
    }
    void type(std::u16string_view t) { replaceSelection(t); }
    // Backspace: the character before the caret, a whole CR LF when the
    // caret stands behind one; the selection when there is one.
    void backspace()
    {
        if (selLength == 0 && selStart > 0) {
            const bool lineBreak = selStart >= 2 && text.compare(std::size_t(selStart - 2), 2, u"\r\n") == 0;
            const std::int32_t n = lineBreak ? 2 : 1;
            selStart -= n;
            selLength = n;
        }
        replaceSelection(u"");
    }
    // Writing Text: the whole text is replaced, the caret goes to 0.
    void setText(std::u16string_view t) override
    {
        moravel::TextChange c{0, text, std::u16string(t)};
        text = t;
        selStart = 0;
        selLength = 0;
        if (onChange)
            onChange(c);
    }
};
