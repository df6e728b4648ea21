/*
 * Builds the text of the offer to recover an unsaved copy and asks the user about it in a message
 * box over the workbench. The clicked button is mapped back to a RecoveryChoice.
 */
#include "dialogs/recovery_offer.h"

#include <QMessageBox>
#include <QPushButton>

#include "commands/workbench.h"
#include "platform/qt_text.h"

namespace moravel::app {

QString recoveryOfferText(const RecoveryOffer& o)
{
    // An offer without a file name shows the placeholder title for an untitled document.
    const QString name = o.file.isEmpty() ? qs(u"无标题") : o.file;
    return qs(u"上次编辑 ") + name + qs(u" 时，有未保存的文字留在恢复副本里。\n\n") + qs(u"副本写于：") +
           o.written.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + qs(u"\n副本大小：") +
           QString::number(o.bytes) + qs(u" 字节（") + QString::number(o.characters) + qs(u" 个字符）\n\n") +
           qs(u"要恢复这些文字吗？");
}

RecoveryChoice askRecovery(Workbench& w, const RecoveryOffer& o)
{
    QMessageBox box(QMessageBox::Question, qs(u"恢复未保存的文字"), recoveryOfferText(o), QMessageBox::NoButton, &w);
    QPushButton* recover = box.addButton(qs(u"恢复(&R)"), QMessageBox::AcceptRole);
    recover->setObjectName(QStringLiteral("recover"));
    QPushButton* saved = nullptr;
    // The button for opening the saved file exists only when the offer names a file, so `saved`
    // stays null otherwise.
    if (!o.file.isEmpty()) {
        saved = box.addButton(qs(u"打开已保存的文件(&O)"), QMessageBox::RejectRole);
        saved->setObjectName(QStringLiteral("openSaved"));
    }
    QPushButton* discard = box.addButton(qs(u"丢弃(&D)"), QMessageBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("discard"));
    QPushButton* later = box.addButton(qs(u"以后再说(&L)"), QMessageBox::NoRole);
    later->setObjectName(QStringLiteral("later"));
    box.setDefaultButton(recover);
    box.setEscapeButton(later);
    // Escape and the close box both count as "later", as does any button other than the three
    // checked below.
    box.exec();
    if (box.clickedButton() == recover)
        return RecoveryChoice::Recover;
    if (saved && box.clickedButton() == saved)
        return RecoveryChoice::OpenSaved;
    if (box.clickedButton() == discard)
        return RecoveryChoice::Discard;
    return RecoveryChoice::Later;
}

}  // namespace moravel::app
