// The conversion menu as data: for every entry its caption, shortcut,
// toolbar key, where its text comes from and how the result goes back, and
// the option submenu of the half/full-width conversion.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace moravel {

enum class MenuSource {
    None,                // separator, submenu or dialog
    SelectionElseWhole,  // the selection when one exists, else the whole text
    WholeText,
    SelectionOnly,       // the selection, even when empty
};

enum class MenuWriteBack {
    None,
    Replaced,        // the result replaces the source
    Appended,        // source, CR LF, result (an empty result still adds the CR LF)
    AppendedDirect,  // source immediately followed by the result
    ByFunction,      // the paper modes append to the whole text themselves
};

struct ConversionMenuEntry {
    int index;
    std::u16string_view caption;   // "-" for a separator
    std::string_view shortcut;     // e.g. "Ctrl+H"; empty for none
    std::string_view toolbarKey;   // the toolbar button that performs it; empty for none
    MenuSource source;
    MenuWriteBack writeBack;
    std::string_view action;       // the text function or dialog it runs
};

// Entries 0 to 20 in order.
std::span<const ConversionMenuEntry> conversionMenuEntries();

struct QbjMenuEntry {
    int index;
    std::u16string_view caption;
    bool checkedAtStart;
    int hintId;
    std::u16string_view hint;
};

// The five ticks of "转换内容(&C)", in QbjOptions order.
std::span<const QbjMenuEntry> qbjMenuEntries();

// The text written back for the Appended and AppendedDirect patterns.
std::u16string appendResult(std::u16string_view source, std::u16string_view result, MenuWriteBack writeBack);

}  // namespace moravel
