/*
 * Runs the modeless find-and-replace dialog. Its search state (position, counts, find and replace
 * text) lives in a FindStateHolder parented to the main window, so it outlives each dialog, which
 * deletes itself on close. Find, Replace and Replace all each call prepare first to copy the boxes
 * into that state. They then take the plain path (findStep, the selection replace,
 * replaceAllPlain) or the regex path (regexExecute, regexReplace), depending on the regex tick. In
 * regex mode two checks are relabelled and read through regexOptionsOf.
 */
#include "dialogs/find_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "menus/command_table.h"
#include "edit/find_replace.h"
#include "edit/regex_search.h"
#include "editor/edit_area.h"
#include "commands/single_dialog.h"
#include "commands/workbench.h"
#include "platform/qt_text.h"
#include "text/size_limit.h"
#include "menus/entries/edit.h"
#include "commands/command_guard.h"
#include "platform/dialog_style.h"
#include "edit/text_command.h"
#include "commands/edit_area_text.h"
#include "commands/workbench.h"

namespace moravel::app {

namespace {

constexpr std::u16string_view kTitle = u" 查找替换";
constexpr std::u16string_view kMessageTitle = u"查找替换";
constexpr std::u16string_view kPromptTitle = u"提示";

constexpr std::u16string_view kLabels[] = {u"找什么(&L)", u"替换成(&W)", u"查找方向(&X)"};
constexpr std::u16string_view kRegexLabel = u"表达式(&L)";
// The third presets hold 13 box-drawing characters each, in the same order, so a find string and
// its replacement line up one for one.
constexpr std::u16string_view kFindPresets[] = {u"^回车符", u"^制表位", u"┏┓┗┛━─┃│┼┠┨┯┷"};
constexpr std::u16string_view kReplacePresets[] = {u"^回车符", u"^制表位", u"╔╗╚╝══║║╬╠╣╦╩"};
constexpr std::u16string_view kDirections[] = {u"全文", u"向前", u"向后"};

// Check positions; in regex mode kWholeWord and kOneByOne are relabelled and read as the global
// and multiline options.
enum CheckBox { kMatchCase, kWholeWord, kOneByOne, kRegex };
constexpr std::u16string_view kChecks[] = {u"区分大小写  (&B)", u"整字匹配    (&P)", u"逐个替换    (&M)",
                                           u"正则表达式支持(&Z)"};
// Empty captions mark positions that keep their usual text in regex mode.
constexpr std::u16string_view kRegexChecks[] = {u"", u"匹配所有    (&P)", u"匹配多行    (&M)", u""};

enum Button { kFind, kReplace, kReplaceAll, kCancel };
constexpr std::u16string_view kButtons[] = {u"查找(&F)", u"替换(&R)", u"全部替换(&A)", u"取消(&C)"};
constexpr std::u16string_view kFindNext = u"下一个(&F)";

std::u16string decimal(long long n)
{
    // std::to_string gives only ASCII digits and a minus sign, so widening each char yields the
    // same text in UTF-16; -12 gives u"-12".
    const std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

// Keeps the dialog's state for the window's lifetime.
class FindStateHolder : public QObject {
public:
    explicit FindStateHolder(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("findState")); }
    FindState state;
};

FindState& stateOf(Workbench& w)
{
    // The holder is looked up among the window's features and created only on first use, so every
    // dialog opened later shares one FindState.
    auto* holder = w.feature<FindStateHolder>();
    if (!holder) {
        holder = new FindStateHolder(&w);
        w.setFeature(holder);
    }
    return holder->state;
}

}  // namespace

FindDialog::FindDialog(Workbench& w, FindState& state)
    : QDialog(&w),
      w_(w),
      state_(state)
{
    setObjectName(QStringLiteral("Frmfind"));
    setWindowTitle(qs(kTitle));
    setWindowIcon(w.windowIcon());
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        auto* label = new QLabel(qs(kLabels[i]), this);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setBuddy(box);
        grid->addWidget(label, i, 0);
        grid->addWidget(box, i, 1);
        combos_[std::size_t(i)] = box;
        labels_[std::size_t(i)] = label;
    }
    for (int i = 0; i < 2; ++i) {
        QComboBox* box = combos_[std::size_t(i)];
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumContentsLength(24);
        for (std::u16string_view preset : i == 0 ? kFindPresets : kReplacePresets)
            box->addItem(qs(preset));
        // Index -1 with empty edit text leaves the box blank while its list still offers the
        // presets.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
    for (std::u16string_view d : kDirections)
        combos_[2]->addItem(qs(d));
    combos_[2]->setCurrentIndex(0);

    auto* checkColumn = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* box = new QCheckBox(qs(kChecks[i]), this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(i));
        checkColumn->addWidget(box);
        checks_[std::size_t(i)] = box;
    }
    auto* buttonColumn = new QVBoxLayout;
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(qs(kButtons[i]), this);
        b->setObjectName(QStringLiteral("Cmdfind%1").arg(i));
        b->setAutoDefault(false);
        buttonColumn->addWidget(b);
        buttons_[std::size_t(i)] = b;
    }
    buttons_[kFind]->setDefault(true);
    buttonColumn->addStretch();

    // Each button runs under the guard of the menu entries.
    connect(buttons_[kFind], &QPushButton::clicked, this, [this] { runGuarded(w_, [this] { find(); }); });
    connect(buttons_[kReplace], &QPushButton::clicked, this, [this] { runGuarded(w_, [this] { replace(); }); });
    connect(buttons_[kReplaceAll], &QPushButton::clicked, this, [this] { runGuarded(w_, [this] { replaceAll(); }); });
    connect(buttons_[kCancel], &QPushButton::clicked, this, &QDialog::close);
    connect(checks_[kRegex], &QCheckBox::toggled, this, [this](bool on) { regexModeToggled(on); });
    connect(checks_[kOneByOne], &QCheckBox::toggled, this, [this](bool on) { oneByOneToggled(on); });
    connect(combos_[0], &QComboBox::editTextChanged, this, [this] { findTextEdited(); });

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(checkColumn);
    auto* row = new QHBoxLayout(this);
    row->addLayout(left);
    row->addLayout(buttonColumn);
    makeFixedDialog(*this);
}

bool FindDialog::regexMode() const { return checks_[kRegex]->isChecked(); }

void FindDialog::regexModeToggled(bool on)
{
    if (on) {
        checks_[kWholeWord]->setText(qs(kRegexChecks[kWholeWord]));
        checks_[kOneByOne]->setText(qs(kRegexChecks[kOneByOne]));
        labels_[0]->setText(qs(kRegexLabel));
        // Replace all has no regex path, so it is disabled while the tick is on.
        buttons_[kReplaceAll]->setEnabled(false);
        return;
    }
    checks_[kWholeWord]->setText(qs(kChecks[kWholeWord]));
    checks_[kOneByOne]->setText(qs(kChecks[kOneByOne]));
    labels_[0]->setText(qs(kLabels[0]));
    buttons_[kReplaceAll]->setEnabled(true);
    // Leaving regex mode unticks the three checks; unticking one by one fires oneByOneToggled,
    // which enables the buttons again.
    for (int i : {kMatchCase, kWholeWord, kOneByOne})
        checks_[std::size_t(i)]->setChecked(false);
}

void FindDialog::oneByOneToggled(bool on)
{
    // Ticking one by one leaves only Replace all; any other change enables all.
    const bool onlyReplaceAll = on && checks_[kOneByOne]->text() == qs(kChecks[kOneByOne]);
    // onlyReplaceAll needs the plain caption, because in regex mode the same box means multiline
    // and disables nothing.
    for (QWidget* c : std::initializer_list<QWidget*>{buttons_[kFind], buttons_[kReplace], checks_[kMatchCase],
                                                      checks_[kWholeWord], checks_[kRegex]})
        c->setEnabled(!onlyReplaceAll);
}

void FindDialog::findTextEdited()
{
    buttons_[kFind]->setText(qs(kButtons[kFind]));
    // A new find text restarts the counts that the end-of-search message reports; findPos is kept.
    state_.findCount = 0;
    state_.replaceCount = 0;
}

bool FindDialog::prepare()
{
    // The replace text is refreshed in both modes. In regex mode prepare stops here and reports
    // false on an empty document, so no search runs.
    state_.replaceText = substituteFindTokens(toU16(combos_[1]->currentText()));
    if (regexMode())
        return w_.editArea()->TextLength() != 0;
    // 0 when match case is ticked, which plainFind reads as CompareMode::Exact; otherwise 1, read
    // as CompareMode::Text.
    state_.compareMode = checks_[kMatchCase]->isChecked() ? 0 : 1;
    state_.findText = prepareFindText(toU16(combos_[0]->currentText()), checks_[kWholeWord]->isChecked());
    return true;
}

void FindDialog::tell(std::u16string_view text, std::u16string_view title)
{
    if (w_.services().messageBox)
        w_.services().messageBox->show(text, MessageIcon::Information, MessageButtons::Ok, title);
}

void FindDialog::focusBack()
{
    // Raising and activating brings the dialog back in front after the edit area or a message box
    // took the focus.
    raise();
    activateWindow();
}

void FindDialog::find()
{
    if (prepare()) {
        if (regexMode())
            regexFind();
        else
            plainFind();
    }
    focusBack();
}

void FindDialog::plainFind()
{
    EditArea& area = *w_.editArea();
    // The direction box's position is taken as the FindDirection; max turns -1, meaning no current
    // item, into 0, the first direction.
    const auto direction = FindDirection(std::max(0, combos_[2]->currentIndex()));
    const CompareMode mode = state_.compareMode == 0 ? CompareMode::Exact : CompareMode::Text;
    state_.findPos = findStep(area.Text(), state_.findText, direction, state_.findPos,
                              std::size_t(area.SelStart()), mode);
    // findPos is one-based, with 0 for no match: a findPos of 5 selects the length of the find
    // text starting at offset 4.
    if (state_.findPos != 0) {
        buttons_[kReplace]->setEnabled(true);
        area.setSelStart(int(state_.findPos - 1));
        area.setSelLength(int(state_.findText.size()));
        buttons_[kFind]->setText(qs(kFindNext));
        ++state_.findCount;
        return;
    }
    // No further match ends the search: the counts are reported and then reset, and Find gets its
    // first caption back.
    tell(u"已经查找结束，共找到" + decimal(state_.findCount) + u"处该字符，并替换掉" + decimal(state_.replaceCount) +
             u"处  ",
         kMessageTitle);
    buttons_[kReplace]->setEnabled(false);
    buttons_[kFind]->setText(qs(kButtons[kFind]));
    // At each end of search the find and replace texts are appended to their lists, with no check
    // for entries already there.
    for (QComboBox* box : {combos_[0], combos_[1]})
        box->addItem(box->currentText());
    state_.findCount = 0;
    state_.replaceCount = 0;
}

void FindDialog::replace()
{
    if (prepare()) {
        if (regexMode()) {
            regexReplace();
        } else {
            // The selection, which the last find left on its match, is replaced by the prepared
            // text, and plainFind then moves to the next match.
            const std::u16string& with = state_.replaceText;
            runTextCommand(w_, {TextSource::Selection,
                                [&with](std::u16string_view) -> std::optional<std::u16string> { return with; },
                                WriteBack::Replace});
            ++state_.replaceCount;
            plainFind();
        }
    }
    focusBack();
}

void FindDialog::replaceAll()
{
    // A result over the size bound throws before anything is written; the
    // guard of the button tells the user.
    if (prepare() && !regexMode()) {
        EditArea& area = *w_.editArea();
        const ReplaceAllOptions options{checks_[kMatchCase]->isChecked(), checks_[kWholeWord]->isChecked(),
                                        checks_[kOneByOne]->isChecked()};
        // The new text reaches the edit area through the callback in one setText; any status other
        // than Done is turned into a message.
        const ReplaceAllStatus status =
            replaceAllPlain(area.Text(), toU16(combos_[0]->currentText()), toU16(combos_[1]->currentText()), options,
                            [&area](std::u16string&& text) { area.setText(text); });
        if (status != ReplaceAllStatus::Done)
            tell(replaceAllMessage(status), kPromptTitle);
    }
    focusBack();
}

namespace {

RegexOptions regexOptionsOf(const FindDialog& d)
{
    RegexOptions o;
    // Match case ticked means case is not ignored; the other two checks carry the meanings of
    // their regex captions.
    o.ignoreCase = !d.check(kMatchCase)->isChecked();
    o.global = d.check(kWholeWord)->isChecked();
    o.multiline = d.check(kOneByOne)->isChecked();
    return o;
}

}  // namespace

void FindDialog::regexFind()
{
    EditArea& area = *w_.editArea();
    const RegexOptions options = regexOptionsOf(*this);
    const RegexExecuteResult r = regexExecute(area.Text(), toU16(combos_[0]->currentText()), options);
    if (r.status != RegexStatus::Ok) {
        tell(r.message, kMessageTitle);
        return;
    }
    // Selecting every match in turn leaves the last one selected.
    if (!r.matches.empty()) {
        area.setSelStart(int(r.matches.back().offset));
        area.setSelLength(int(r.matches.back().length));
    }
    // The count message appears only when all matches are sought.
    if (options.global)
        tell(u"成功找到 " + decimal(static_cast<long long>(r.matches.size())) + u" 项匹配项!   ", kPromptTitle);
}

void FindDialog::regexReplace()
{
    const std::u16string pattern = toU16(combos_[0]->currentText());
    const RegexOptions options = regexOptionsOf(*this);
    runTextCommand(w_, {TextSource::WholeText,
                        [&](std::u16string_view text) -> std::optional<std::u16string> {
                            // The replace text is the one prepare just built from the replace box.
                            RegexReplaceResult r = moravel::regexReplace(text, pattern, state_.replaceText, options);
                            if (r.status != RegexStatus::Ok) {
                                tell(r.message, kMessageTitle);
                                return std::nullopt;
                            }
                            // An unchanged text yields nothing, so nothing is written when the
                            // pattern matched nothing.
                            if (r.text == text)
                                return std::nullopt;
                            return std::move(r.text);
                        },
                        WriteBack::Replace});
}

FindDialog* findDialog(const Workbench& w)
{
    return openDialogOf<FindDialog>(w);
}

void showFindDialog(Workbench& w)
{
    const std::u16string selection = w.editArea()->SelText();
    if (FindDialog* open = findDialog(w)) {
        // An open dialog takes a non-empty selection as its find text; an empty selection leaves
        // its current text in place.
        if (!selection.empty())
            open->combo(0)->setEditText(toQString(selection));
    }
    raiseOrShow<FindDialog>(w, [&w, &selection] {
        auto* dialog = new FindDialog(w, stateOf(w));
        // A new dialog takes the selection even when it is empty, and then opens with a blank find
        // box.
        dialog->combo(0)->setEditText(toQString(selection));
        return dialog;
    });
}

namespace {

const CommandInstaller installFind([](Workbench& w) {
    w.commands().set(entry::Find, [&w] { showFindDialog(w); });
});

}  // namespace

}  // namespace moravel::app
