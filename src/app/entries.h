// Every menu entry by name. An entry is addressed as its control array and
// entry number (the click handlers of the menus receive that number); this
// file is the one place those numbers are written. Everything else, the menu
// table included, uses the names.
#pragma once

#include <compare>

namespace moravel::app {

// The control arrays the click handlers receive an index of. The insert
// submenu holds two of them: `menuinsert` 0 to 2, then `menudate` 0 and 1.
enum class MenuArray {
    // Declaration order is also EntryId's comparison order, because its defaulted <=> compares the
    // array before the index.
    menufile,
    menuedit,
    menudel,
    menuinsert,
    menudate,
    menuzhengli,
    menuchange,
    menuqbj,
    menuexcel,
    menudqfs,
    menuhelp,
};
// This count is not derived from the enum; it equals the eleven enumerators above, menufile
// through menuhelp, and must change with them.
inline constexpr int kMenuArrayCount = 11;

// Names one entry by its array and its number within that array. None uses index -1, which no real
// entry has.
struct EntryId {
    MenuArray array;
    // Counts from 0 within the array, with separators included.
    int index;
    // Compares member by member, array first and then index, so {menufile, 16} < {menuedit, 0}.
    // None sorts before every other entry, since menufile is the first array.
    constexpr auto operator<=>(const EntryId&) const = default;
};

namespace entry {

using enum MenuArray;

// No entry (toolbar separators).
inline constexpr EntryId None{menufile, -1};

// File
inline constexpr EntryId New{menufile, 0};
// In each array the numbers run from 0 without gaps, so inserting an entry renumbers every later
// entry in the same array.
inline constexpr EntryId Open{menufile, 1};
inline constexpr EntryId Save{menufile, 2};
inline constexpr EntryId SaveAs{menufile, 3};
inline constexpr EntryId SaveAsWebPage{menufile, 4};
inline constexpr EntryId SendToTextEditor{menufile, 5};
// Separators hold numbers of their own, which is why PreviousFile is 7 rather than 6.
inline constexpr EntryId FileSeparator1{menufile, 6};
inline constexpr EntryId PreviousFile{menufile, 7};
inline constexpr EntryId NextFile{menufile, 8};
inline constexpr EntryId BatchTidy{menufile, 9};
inline constexpr EntryId FolderSeparator{menufile, 10};
inline constexpr EntryId WordCount{menufile, 11};
inline constexpr EntryId FileSeparator2{menufile, 12};
inline constexpr EntryId PrintSetup{menufile, 13};
inline constexpr EntryId Print{menufile, 14};
inline constexpr EntryId FileSeparator3{menufile, 15};
// The last File entry: 17 entries in all, numbered 0 to 16.
inline constexpr EntryId Exit{menufile, 16};

// Edit
inline constexpr EntryId Undo{menuedit, 0};
inline constexpr EntryId Redo{menuedit, 1};
inline constexpr EntryId EditSeparator1{menuedit, 2};
inline constexpr EntryId Cut{menuedit, 3};
inline constexpr EntryId Copy{menuedit, 4};
inline constexpr EntryId Paste{menuedit, 5};
inline constexpr EntryId AutoPaste{menuedit, 6};
inline constexpr EntryId Delete{menuedit, 7};
inline constexpr EntryId SpecialDelete{menuedit, 8};  // opens its submenu
inline constexpr EntryId Insert{menuedit, 9};         // opens its submenu
inline constexpr EntryId EditSeparator2{menuedit, 10};
inline constexpr EntryId Find{menuedit, 11};
inline constexpr EntryId SelectAll{menuedit, 12};
inline constexpr EntryId EditSeparator3{menuedit, 13};
inline constexpr EntryId WordWrap{menuedit, 14};
// The Edit array ends here at 15. Its two submenus are separate arrays, listed next in MenuArray
// order.
inline constexpr EntryId EditFont{menuedit, 15};

// Edit > Special delete
inline constexpr EntryId DeleteAllOfChar{menudel, 0};
inline constexpr EntryId DeleteBeforeCaret{menudel, 1};
inline constexpr EntryId DeleteAfterCaret{menudel, 2};
inline constexpr EntryId DeleteSelectedLineBreaks{menudel, 3};
inline constexpr EntryId DeleteLineHeads{menudel, 4};
inline constexpr EntryId DeleteLineTails{menudel, 5};

// Edit > Insert
inline constexpr EntryId InsertSymbol{menuinsert, 0};
inline constexpr EntryId InsertLineAffixes{menuinsert, 1};
inline constexpr EntryId InsertSeparator{menuinsert, 2};
// The dates restart at 0 in menudate even though they follow InsertSeparator in the same submenu.
// So {menudate, 0} and {menuinsert, 0} are different entries.
inline constexpr EntryId ChineseDate{menudate, 0};
inline constexpr EntryId EnglishDate{menudate, 1};

// Tidy
inline constexpr EntryId OneKeyReflow{menuzhengli, 0};
inline constexpr EntryId CombinedReflow{menuzhengli, 1};
inline constexpr EntryId TidySeparator{menuzhengli, 2};
inline constexpr EntryId TidyDigitLineStarts{menuzhengli, 3};
inline constexpr EntryId TidyJoinLines{menuzhengli, 4};
inline constexpr EntryId TidyLeadingSpaces{menuzhengli, 5};
inline constexpr EntryId TidyTrailingSpaces{menuzhengli, 6};
inline constexpr EntryId TidyInnerSpaces{menuzhengli, 7};
inline constexpr EntryId TidyRepeatedLines{menuzhengli, 8};
inline constexpr EntryId TidyBlankLines{menuzhengli, 9};
inline constexpr EntryId TidyAddBlankLines{menuzhengli, 10};
inline constexpr EntryId TidyIndent{menuzhengli, 11};
inline constexpr EntryId TidyPunctuation{menuzhengli, 12};
inline constexpr EntryId TidyFullWidthPunctuation{menuzhengli, 13};
// The Tidy array runs from 0 to 14, with its one separator at 2.
inline constexpr EntryId TidyClearJunk{menuzhengli, 14};

// Conversion
inline constexpr EntryId Vertical{menuchange, 0};
inline constexpr EntryId Horizontal{menuchange, 1};
inline constexpr EntryId PaperMode{menuchange, 2};
inline constexpr EntryId LetterMode{menuchange, 3};
// TextToTable still counts as a Conversion entry, numbered 4 in menuchange rather than in the
// table array.
inline constexpr EntryId TextToTable{menuchange, 4};
inline constexpr EntryId ConversionSeparator1{menuchange, 5};
inline constexpr EntryId SwapLeftRight{menuchange, 6};
inline constexpr EntryId SwapUpDown{menuchange, 7};
inline constexpr EntryId SortLines{menuchange, 8};
inline constexpr EntryId ConversionSeparator2{menuchange, 9};
inline constexpr EntryId RowsToColumns{menuchange, 10};
inline constexpr EntryId ColumnsToRows{menuchange, 11};
inline constexpr EntryId ConversionSeparator3{menuchange, 12};
inline constexpr EntryId ToTraditional{menuchange, 13};
inline constexpr EntryId ToSimplified{menuchange, 14};
inline constexpr EntryId ConversionSeparator4{menuchange, 15};
inline constexpr EntryId ToFullWidth{menuchange, 16};
inline constexpr EntryId ToHalfWidth{menuchange, 17};
inline constexpr EntryId ConversionScope{menuchange, 18};  // opens its submenu
inline constexpr EntryId ConversionSeparator5{menuchange, 19};
inline constexpr EntryId PictureToText{menuchange, 20};
inline constexpr EntryId ConversionSeparator6{menuchange, 21};
// A tick mark: simplified/traditional conversion by phrases.
inline constexpr EntryId PhraseConversion{menuchange, 22};

// Conversion > Conversion scope: tick marks read by the width conversions.
inline constexpr EntryId ScopePunctuation{menuqbj, 0};
// Each scope entry sits in its own array, so ScopeDigits is {menuqbj, 1} and not a menuchange
// number.
inline constexpr EntryId ScopeDigits{menuqbj, 1};
inline constexpr EntryId ScopeLowerCase{menuqbj, 2};
inline constexpr EntryId ScopeUpperCase{menuqbj, 3};
inline constexpr EntryId ScopeQuotes{menuqbj, 4};

// Table
inline constexpr EntryId AutoTable{menuexcel, 0};
// Separators count here too, which is why TableInsertColumn is 2.
inline constexpr EntryId TableSeparator1{menuexcel, 1};
inline constexpr EntryId TableInsertColumn{menuexcel, 2};
inline constexpr EntryId TableDeleteColumn{menuexcel, 3};
inline constexpr EntryId TableWidenColumn{menuexcel, 4};
inline constexpr EntryId TableNarrowColumn{menuexcel, 5};
inline constexpr EntryId TableAddRow{menuexcel, 6};
inline constexpr EntryId TableRemoveRows{menuexcel, 7};
inline constexpr EntryId TableEraseHorizontal{menuexcel, 8};
inline constexpr EntryId TableEraseVertical{menuexcel, 9};
inline constexpr EntryId TableMerge{menuexcel, 10};
inline constexpr EntryId TableSplit{menuexcel, 11};
inline constexpr EntryId TableSwapColumns{menuexcel, 12};
inline constexpr EntryId TableAlignment{menuexcel, 13};  // opens its submenu
inline constexpr EntryId TableSeparator2{menuexcel, 14};
inline constexpr EntryId TableLineLock{menuexcel, 15};

// Table > Alignment
inline constexpr EntryId AlignCentre{menudqfs, 0};
// The alignment entries are numbered from 0 in menudqfs, not after TableAlignment's 13.
inline constexpr EntryId AlignLeft{menudqfs, 1};
inline constexpr EntryId AlignRight{menudqfs, 2};

// Help
inline constexpr EntryId HelpTopics{menuhelp, 0};
inline constexpr EntryId MenuHints{menuhelp, 1};
inline constexpr EntryId HelpSeparator1{menuhelp, 2};
inline constexpr EntryId Website{menuhelp, 3};
inline constexpr EntryId Forum{menuhelp, 4};
inline constexpr EntryId MailAuthor{menuhelp, 5};
inline constexpr EntryId HelpPlaceHolder{menuhelp, 6};  // hidden, no caption
inline constexpr EntryId HelpSeparator2{menuhelp, 7};
// About is 8 because the hidden placeholder and both separators hold numbers before it.
inline constexpr EntryId About{menuhelp, 8};

}  // namespace entry

}  // namespace moravel::app
