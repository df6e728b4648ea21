#include "window/main_window.h"
#include "window/make_main_window.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <functional>

#include "platform/app_setup.h"
#include "commands/command_guard.h"
#include "editor/edit_area.h"
#include "platform/qt_text.h"
#include "menus/entries.h"
#include "menus/menu_icons.h"
#include "menus/status_panels.h"
#include "menus/toolbar_table.h"
#include "platform/twips.h"
#include "window/window_events.h"

namespace moravel::app {

namespace {

// A status-bar panel that reports clicks and draws a text too long for it
// shortened with "…" inside its own frame. Its text() stays the whole text.
class PanelLabel : public QLabel {
public:
    explicit PanelLabel(std::function<void()> onClick, QWidget* parent = nullptr)
        : QLabel(parent), onClick_(std::move(onClick))
    {
    }

    // The width a text needs inside the frame.
    int widthFor(const QString& text) const
    {
        return fontMetrics().horizontalAdvance(text) + 2 * (frameWidth() + kTextMargin) + 1;
    }
    QString shownText() const
    {
        return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width() - 2 * kTextMargin);
    }
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        drawFrame(&p);
        p.setPen(palette().color(foregroundRole()));
        p.drawText(contentsRect().adjusted(kTextMargin, 0, -kTextMargin, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   shownText());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (onClick_)
            onClick_();
    }

private:
    static constexpr int kTextMargin = 2;
    std::function<void()> onClick_;
};

// The lock panel is as wide as its text, and never narrower than the
// unlocked text, so that it stays a target for clicks: while the lock is
// off, the message panel keeps the room of the longer locked texts.
void fitLockPanel(PanelLabel* label)
{
    label->setFixedWidth(std::max(label->widthFor(toQString(kUnlockedPanelText)), label->widthFor(label->text())));
}

// A standard icon from the icon themes (platform/app_setup.h), or a null
// icon where none of them has the name.
QIcon themeIcon(std::string_view name)
{
    const QString n = QString::fromLatin1(name.data(), qsizetype(name.size()));
    return name.empty() || !QIcon::hasThemeIcon(n) ? QIcon() : QIcon::fromTheme(n);
}

// A toolbar that never gives up any of its width: its minimum is its size.
class WholeToolBar : public QToolBar {
public:
    using QToolBar::QToolBar;
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Pixels between a number box and the next box.
constexpr int kBoxGapPx = 2;

int keyCode(const QKeySequence& ks) { return ks.isEmpty() ? 0 : ks[0].toCombined(); }

int keyCode(const QKeyEvent* e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    return QKeyCombination(mods, Qt::Key(e->key())).toCombined();
}

}  // namespace

MainWindow::MainWindow(Services services, QWidget* parent) : Workbench(parent), services_(std::move(services))
{
    setObjectName(QStringLiteral("Frmmain"));
    setWindowTitle(qs(kProgramTitle));
    setWindowIcon(applicationIcon());

    editArea_ = new EditArea(this);
    setCentralWidget(editArea_);
    connect(editArea_, &EditArea::changed, this, &MainWindow::onTextChanged);
    connect(editArea_, &EditArea::encodingChanged, this, &MainWindow::showEncoding);
    editArea_->setMenuKeyTest([this](const QKeyEvent* e) { return menuTakesKey(e); });
    editArea_->setClipboard(services_.clipboard.get());

    buildMenus();
    buildToolbar();
    buildStatusBar();
    followEntries();

    // 11160 x 7185 twips, centred on the screen.
    resize(pxFromTwips(11160, logicalDpiX()), pxFromTwips(7185, logicalDpiY()));
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - QPoint(width() / 2, height() / 2));

    for (InstallCommands install : commandInstallers())
        install(*this);
    // The window's own events: status-bar clicks, drops, the selection refresh.
    setFeature(new WindowEvents(*this));
    layoutToolbar();
}

MainWindow::~MainWindow()
{
    // The edit area is taken down after the rest of the window, and an
    // input method may still commit into it as it loses the focus: nothing
    // of the window may hear of that any more.
    editArea_->setKeyFilter({});
    editArea_->setMenuKeyTest({});
    editArea_->setCommitFilter({});
    editArea_->setPreeditCover({});
    editArea_->blockSignals(true);
}

std::unique_ptr<Workbench> makeMainWindow(Services services) { return std::make_unique<MainWindow>(std::move(services)); }

void MainWindow::openDialog(EditorDialog dialog)
{
    if (services_.dialogs)
        services_.dialogs->open(dialog, *this);
}

// ---- Menus --------------------------------------------------------------

void MainWindow::buildMenus()
{
    for (const PopupDef& def : moravel::app::menuBar()) {
        QMenu* m = QMainWindow::menuBar()->addMenu(toQString(def.caption));
        m->setObjectName(QString::fromLatin1(def.objectName.data(), qsizetype(def.objectName.size())));
        m->menuAction()->setProperty("hint", titleHintNumber(def.id));
        buildPopup(def, m);
    }
}

QMenu* MainWindow::buildPopup(const PopupDef& def, QMenu* m)
{
    popups_[def.id] = m;
    for (const MenuEntry& e : def.entries) {
        QAction* a = nullptr;
        if (e.flags & kSeparator) {
            a = m->addSeparator();
        } else if (e.opens != Popup::None) {
            const PopupDef& sub = popupDef(e.opens);
            QMenu* s = m->addMenu(toQString(e.caption));
            s->setObjectName(QString::fromLatin1(sub.objectName.data(), qsizetype(sub.objectName.size())));
            buildPopup(sub, s);
            a = s->menuAction();
        } else {
            a = m->addAction(themeIcon(standardIconName(e.id)), toQString(e.caption));
            if (!e.shortcut.empty())
                a->setShortcut(QKeySequence::fromString(QString::fromLatin1(e.shortcut.data(), qsizetype(e.shortcut.size())),
                                                        QKeySequence::PortableText));
            if (!e.shortcut.empty())
                a->installEventFilter(this);
            a->setCheckable(e.flags & kCheckable);
            a->setChecked(e.flags & kChecked);
            const EntryId id = e.id;
            connect(a, &QAction::triggered, this, [this, id] {
                runGuarded(services_.messageBox.get(), [&] { commands_.run(id); });
            });
        }
        a->setObjectName(QString::fromLatin1(menuArrayName(e.id.array).data()) + QLatin1Char('_') +
                         QString::number(e.id.index));
        a->setProperty("hint", hintNumber(e.id));
        if (e.flags & kHidden)
            a->setVisible(false);
        if (e.flags & kDisabled)
            a->setEnabled(false);
        entries_[e.id] = a;
    }
    return m;
}

QAction* MainWindow::entryAction(EntryId entry) const
{
    const auto it = entries_.find(entry);
    return it == entries_.end() ? nullptr : it->second;
}

QMenu* MainWindow::popupMenu(Popup id) const
{
    const auto it = popups_.find(id);
    return it == popups_.end() ? nullptr : it->second;
}

QString MainWindow::entryCaption(EntryId entry) const
{
    const QAction* a = entryAction(entry);
    return a ? a->text().section(QLatin1Char('\t'), 0, 0) : QString();
}

void MainWindow::clickEntry(EntryId entry)
{
    if (QAction* a = entryAction(entry); a && a->isEnabled())
        a->trigger();
}

std::vector<EntryId> MainWindow::entriesWithoutCommand() const
{
    std::vector<EntryId> out;
    auto walk = [&](const PopupDef& def, auto& self) -> void {
        for (const MenuEntry& e : def.entries) {
            if (e.opens != Popup::None) {
                self(popupDef(e.opens), self);
                continue;
            }
            // Separators and the caption-less place-holder run nothing; the
            // conversion-scope entries are their own tick marks.
            if ((e.flags & kSeparator) || e.caption.empty() || e.id.array == MenuArray::menuqbj)
                continue;
            if (!commands_.has(e.id))
                out.push_back(e.id);
        }
    };
    for (const PopupDef& def : moravel::app::menuBar())
        walk(def, walk);
    return out;
}

bool MainWindow::entryReachable(const QAction* a) const
{
    if (!a->isVisible() || !a->isEnabled())
        return false;
    // Every menu above the entry must be shown too (the lock withdraws the
    // whole Tidy menu).
    for (const QObject* p = a->parent(); const auto* menu = qobject_cast<const QMenu*>(p); p = p->parent())
        if (!menu->menuAction()->isVisible())
            return false;
    return true;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* e)
{
    // The shortcut of an entry the user cannot reach runs nothing.
    if (e->type() == QEvent::Shortcut)
        if (const auto* a = qobject_cast<const QAction*>(watched); a && !entryReachable(a))
            return true;
    return QMainWindow::eventFilter(watched, e);
}

bool MainWindow::menuTakesKey(const QKeyEvent* e) const
{
    const int code = keyCode(e);
    for (const auto& [id, action] : entries_) {
        if (action->shortcut().isEmpty() || keyCode(action->shortcut()) != code)
            continue;
        return entryReachable(action) && commands_.has(id);
    }
    return false;
}

// ---- Toolbar ------------------------------------------------------------

void MainWindow::buildToolbar()
{
    const int dpi = logicalDpiX();
    const int buttonPx = pxFromTwips(kToolButtonTwips, dpi);
    toolbar_ = addToolBar(QStringLiteral("Toolbar1"));
    toolbar_->setObjectName(QStringLiteral("Toolbar1"));
    boxBar_ = new WholeToolBar(QStringLiteral("Toolbar1"), this);
    boxBar_->setObjectName(QStringLiteral("Toolbar1Boxes"));
    addToolBar(boxBar_);
    // One toolbar to the user: the box bar comes and goes with Toolbar1.
    boxBar_->toggleViewAction()->setVisible(false);
    connect(toolbar_->toggleViewAction(), &QAction::toggled, boxBar_, &QWidget::setVisible);
    for (QToolBar* bar : {toolbar_, boxBar_}) {
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(pxFromTwips(kToolIconTwips, dpi), pxFromTwips(kToolIconTwips, dpi)));
    }
    QToolBar* bar = toolbar_;
    for (const ToolButtonDef& def : toolbarButtons()) {
        QAction* a = nullptr;
        switch (def.kind) {
        case ToolKind::Separator:
            a = bar->addSeparator();
            break;
        case ToolKind::ComboHolder: {
            // Toolbar1's lead-in goes before the separator ahead of the boxes,
            // which then sits right beside them.
            leadIn_ = new QWidget(toolbar_);
            leadIn_->setObjectName(QStringLiteral("toolLeadIn"));
            leadIn_->setFixedWidth(0);
            const QList<QAction*> before = toolbar_->actions();
            toolbar_->insertWidget(!before.isEmpty() && before.last()->isSeparator() ? before.last() : nullptr, leadIn_);
            bar = boxBar_;
            boxHolder_ = new QWidget(boxBar_);
            boxHolder_->setObjectName(QStringLiteral("toolBoxes"));
            for (const ToolComboDef& c : toolbarCombos()) {
                auto* box = new QComboBox(boxHolder_);
                box->setObjectName(QString::fromLatin1(c.name.data(), qsizetype(c.name.size())));
                box->setEditable(true);
                // A typed value is used, never added to the fixed list.
                box->setInsertPolicy(QComboBox::NoInsert);
                box->setToolTip(toQString(c.tooltip));
                for (std::u16string_view item : c.items)
                    box->addItem(toQString(item));
                box->setEditText(toQString(c.text));
                // The box keeps its place's width; its list is as wide as the
                // longest entry, so the line styles are read whole.
                box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) +
                                             box->view()->verticalScrollBar()->sizeHint().width());
                combos_[c.name] = box;
            }
            a = bar->addWidget(boxHolder_);
            break;
        }
        case ToolKind::Button: {
            const QString glyph = toQString(def.glyph);
            // The icon theme's where a standard name fits, else our drawing
            // shipped for the button (named by its key); a button with
            // neither shows its glyph as text.
            const QString shipped = QStringLiteral(":/icons/toolbar/%1.svg")
                                        .arg(QString::fromLatin1(def.key.data(), qsizetype(def.key.size())));
            QIcon icon = themeIcon(def.themeIcon);
            if (icon.isNull() && QFile::exists(shipped))
                icon = QIcon(shipped);
            // The folder buttons' tooltips are rewritten at run time and are
            // empty at either end of the list; an action with a text would
            // show its text there instead. They carry none: the caption is in
            // the button's accessible name.
            const bool runTimeTooltip = def.flags & kToolFolder;
            a = bar->addAction(icon, runTimeTooltip ? QString() : glyph);
            a->setObjectName(QString::fromLatin1(def.key.data(), qsizetype(def.key.size())));
            a->setToolTip(toQString(def.tooltip));
            if (QWidget* button = bar->widgetForAction(a)) {
                button->setFixedSize(buttonPx, buttonPx);
                if (runTimeTooltip)
                    button->setAccessibleName(toQString(def.tooltip));
            }
            const Tool position = def.position;
            connect(a, &QAction::triggered, this, [this, position] { clickToolButton(position); });
            break;
        }
        }
        a->setProperty("position", static_cast<int>(def.position));
        if (def.flags & kToolHidden)
            a->setVisible(false);
        toolActions_[def.position] = a;
    }
}

QAction* MainWindow::toolAction(Tool position) const
{
    const auto it = toolActions_.find(position);
    return it == toolActions_.end() ? nullptr : it->second;
}

void MainWindow::clickToolButton(Tool position)
{
    const ToolButtonDef* def = findToolButton(position);
    QAction* a = toolAction(position);
    if (!def || def->kind != ToolKind::Button || !a || !a->isEnabled())
        return;
    const QAction* e = entryAction(def->entry);
    // The lock hides the entry of such a button (which disables it); the
    // button still runs the entry's command.
    if ((def->flags & kToolKeptByLock) && e && !e->isVisible())
        runGuarded(services_.messageBox.get(), [&] { commands_.run(def->entry); });
    else
        clickEntry(def->entry);
    if (def->flags & kToolDisableAfterClick)
        a->setEnabled(false);
}

QComboBox* MainWindow::toolCombo(std::string_view name) const
{
    const auto it = combos_.find(name);
    return it == combos_.end() ? nullptr : it->second;
}

void MainWindow::layoutToolbar()
{
    for (const ToolButtonDef& def : toolbarButtons())
        syncToolButton(def);
    placeToolBoxes();
}

bool MainWindow::wideWindow() const
{
    // The window width as it is now (a hidden window gets no resize events).
    return twipsFromPx(frameGeometry().width(), logicalDpiX()) > kWideToolbarTwips;
}

void MainWindow::placeToolBoxes()
{
    if (!boxHolder_ || !leadIn_)
        return;
    const int dpi = logicalDpiX();
    const bool wide = wideWindow();
    const QAction* previous = entryAction(entry::PreviousFile);
    const ToolBoxPlaces at = toolBoxPlaces(wide, wide && previous && previous->isVisible());
    const int left = pxFromTwips(at.cmbh, dpi);
    const int cmbl = pxFromTwips(at.cmbl, dpi) - left;
    const int combo1 = pxFromTwips(at.combo1, dpi) - left;
    const QRect boxes[] = {
        {0, 0, cmbl - kBoxGapPx, 0},
        {cmbl, 0, combo1 - cmbl - kBoxGapPx, 0},
        {combo1, 0, pxFromTwips(kLineStyleBoxTwips, dpi), 0},
    };
    int height = 0;
    for (const ToolComboDef& c : toolbarCombos())
        height = std::max(height, toolCombo(c.name)->sizeHint().height());
    std::size_t i = 0;
    for (const ToolComboDef& c : toolbarCombos()) {
        const QRect& r = boxes[i++];
        toolCombo(c.name)->setGeometry(r.x(), 0, r.width(), height);
    }
    boxHolder_->setFixedSize(boxes[2].right() + 1, height);

    // The box bar starts where Toolbar1 ends; the holder sits after the box
    // bar's margin. Pad Toolbar1 up to that, never below its buttons' width.
    leadIn_->setFixedWidth(0);
    const QAction* holder = toolAction(Tool::Boxes);
    if (!holder || !holder->isVisible())
        return;
    const int boxBarMargin = boxBar_->layout() ? boxBar_->layout()->contentsMargins().left() : 0;
    leadIn_->setFixedWidth(std::max(0, left - boxBarMargin - toolbar_->sizeHint().width()));
}

void MainWindow::followEntries()
{
    for (const ToolButtonDef& def : toolbarButtons()) {
        if (def.kind != ToolKind::Button)
            continue;
        if (QAction* e = entryAction(def.entry))
            connect(e, &QAction::changed, this, [this, &def] { syncToolButton(def); });
    }
}

void MainWindow::syncToolButton(const ToolButtonDef& def)
{
    QAction* b = toolAction(def.position);
    const QAction* e = entryAction(def.entry);
    if (def.kind != ToolKind::Button || !b || !e)
        return;
    if (!(def.flags & (kToolHidden | kToolKeptByLock))) {
        bool visible = e->isVisible();
        if (def.flags & (kToolWide | kToolFolder))
            visible = visible && wideWindow();
        if (visible != b->isVisible()) {
            b->setVisible(visible);
            // The folder buttons move the boxes.
            placeToolBoxes();
        }
    }
    if (!(def.flags & (kToolDisableAfterClick | kToolKeptByLock))) {
        bool enabled = e->isEnabled();
        if (def.flags & kToolLockDisables)
            enabled = enabled && !state.tableLineLock;
        b->setEnabled(enabled);
    }
}

void MainWindow::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    layoutToolbar();
}

// ---- Status bar ---------------------------------------------------------

void MainWindow::buildStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StBar"));
    bar->setSizeGripEnabled(true);
    for (const StatusPanelDef& def : statusPanels()) {
        const Panel position = def.position;
        auto* label = new PanelLabel([this, position] { emit statusPanelClicked(position); }, bar);
        label->setObjectName(QStringLiteral("panel%1").arg(static_cast<int>(position)));
        label->setText(toQString(def.text));
        label->setToolTip(toQString(def.tooltip));
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        if (def.stretch)
            label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        else if (position == Panel::Lock)
            fitLockPanel(label);
        else
            label->setFixedWidth(label->widthFor(toQString(def.widest.empty() ? def.text : def.widest)));
        bar->addWidget(label, def.stretch ? 1 : 0);
        panels_[static_cast<std::size_t>(position) - 1] = label;
    }
    // Not one of the eight panels: the encoding the text will be saved in.
    encodingPanel_ = new QLabel(bar);
    encodingPanel_->setObjectName(QStringLiteral("encodingPanel"));
    encodingPanel_->setToolTip(qs(u"文件编码"));
    encodingPanel_->setFrameShape(QFrame::StyledPanel);
    encodingPanel_->setFrameShadow(QFrame::Sunken);
    bar->addPermanentWidget(encodingPanel_);
    lineBreakPanel_ = new QLabel(bar);
    lineBreakPanel_->setObjectName(QStringLiteral("lineBreakPanel"));
    lineBreakPanel_->setToolTip(qs(u"换行符"));
    lineBreakPanel_->setFrameShape(QFrame::StyledPanel);
    lineBreakPanel_->setFrameShadow(QFrame::Sunken);
    bar->addPermanentWidget(lineBreakPanel_);
    showEncoding();
}

QLabel* MainWindow::statusPanel(Panel panel) const
{
    const int position = static_cast<int>(panel);
    return position >= 1 && position <= kStatusPanelCount ? panels_[static_cast<std::size_t>(position - 1)] : nullptr;
}

void MainWindow::setPanelText(Panel panel, const QString& text)
{
    if (QLabel* l = statusPanel(panel)) {
        l->setText(text);
        if (panel == Panel::Lock)
            fitLockPanel(static_cast<PanelLabel*>(l));
    }
}

QString MainWindow::panelText(Panel panel) const
{
    const QLabel* l = statusPanel(panel);
    return l ? l->text() : QString();
}

void MainWindow::showEncoding()
{
    if (encodingPanel_)
        encodingPanel_->setText(QString::fromLatin1(encodingName(editArea_->encoding())));
    if (lineBreakPanel_)
        lineBreakPanel_->setText(QString::fromLatin1(lineBreaksName(editArea_->lineBreaks())));
}

// ---- Edit area notifications -------------------------------------------

void MainWindow::onTextChanged(int pos, int removed, int added)
{
    Q_UNUSED(pos);
    Q_UNUSED(removed);
    Q_UNUSED(added);
    state.dirty = true;
    if (QAction* save = toolAction(Tool::Save))
        save->setEnabled(true);
}

}  // namespace moravel::app
