// The page settings of a print job: margins, header and footer (the record
// the page-setup dialog edits and the print engine reads), the printer's
// font and orientation, and the rules around them that need no printer: the
// Print command's default format, the dialog's opening margins and the
// orientation swap, and the parsing of the dialog's boxes.
//
// Lengths are twips: 1440 per inch, 567 per 10 mm.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

struct PageSetup {
    float marginLeft = 0;
    float marginRight = 0;
    float marginTop = 0;
    float marginBottom = 0;
    // Empty: no header. Exactly "%f": the main window's title.
    std::u16string headerText;
    // Empty: no footer. "%d" (date) and "%p" (page number), in either case,
    // place those items; without them the text itself is centred.
    std::u16string footerText;
    std::int16_t headerOnFirstPage = 0;  // 1: the header goes on page 1 too
};

enum class Orientation { Portrait = 1, Landscape = 2 };

// The font the printer prints with.
struct PrinterFont {
    std::u16string name;
    double size = 0;  // points
    bool bold = false;
    bool italic = false;
};

// The family a printer font prints in, chosen among the system's font
// families (`installed`) and those of them that cover simplified Chinese
// (`chinese`, in the system's order): the font's own name when installed
// (letter case aside); else a Chinese Song (serif) face, so that the page
// looks like printed Chinese; else a Chinese monospace face; else any
// Chinese face; else the name as it is. Among faces of one kind, one made
// for simplified Chinese comes first.
std::u16string printerFontFamily(std::u16string_view name, const std::vector<std::u16string>& installed,
                                 const std::vector<std::u16string>& chinese);

// All four margins 0: no page setup was ever confirmed.
bool pageSetupConfirmed(const PageSetup& setup);

// The Print command's defaults for an unconfirmed page setup: margins left
// and right 720, top and bottom 1440, font "宋体" 11 point, header
// "Moravel", footer "%d,%p". Bold, italic and headerOnFirstPage stay.
void applyDefaultFormat(PageSetup& setup, PrinterFont& font);

inline constexpr std::u16string_view kDefaultFormatMessage =
    u"    你没有设置页面格式，程序将使用默认格式打印!    ";
inline constexpr std::u16string_view kNoPrintableAreaMessage =
    u"    页边距太大，页面上没有可打印的地方，请在打印设置中减小页边距!    ";

// Whether the margins leave some width and some height to print in on a
// page of `scaleWidth` x `scaleHeight` twips.
bool hasPrintableArea(double scaleWidth, double scaleHeight, const PageSetup& setup);

// The four margin boxes of the page-setup dialog.
struct MarginBoxes {
    long long top = 0;
    long long bottom = 0;
    long long left = 0;
    long long right = 0;
};

// What the dialog's margin boxes show when it opens: the stored margin when
// it is not 0, else 1440/1440/720/720 (top, bottom, left, right) in
// portrait and 720/720/1440/1440 in landscape.
MarginBoxes openingMargins(const PageSetup& setup, Orientation orientation);

// The user's change of orientation: top and left swap, bottom and right
// swap.
MarginBoxes swapForOrientation(MarginBoxes boxes);

// The number at the start of a box's text (leading spaces skipped, digits
// with an optional fraction), 0 when there is none: "10.5" 10.5, "12pt" 12,
// "" 0.
double leadingNumber(std::u16string_view text);

// A margin box's value: the whole text (spaces around it allowed) must be a
// plain decimal number; nullopt otherwise (an empty box included).
std::optional<float> marginValue(std::u16string_view text);

// The style box: "正常", "粗体", "斜体", "粗斜体" for the four combinations.
std::u16string_view styleText(bool bold, bool italic);
// Sets bold and italic from a style box text; any other text leaves both as
// they are and returns false.
bool applyStyleText(std::u16string_view text, bool& bold, bool& italic);

// "%f" header and "%d,%p" footer: what the dialog's boxes open with.
inline constexpr std::u16string_view kDialogHeader = u"%f";
inline constexpr std::u16string_view kDialogFooter = u"%d,%p";

}  // namespace moravel
