#include "platform/file_services.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "platform/qt_text.h"
#include "text/lines.h"

namespace moravel::app {

namespace {

// "*.txt" -> "*.txt *.TXT": the dialog on Linux matches case-sensitively.
QString patternsAnyCase(const QString& patterns)
{
    QStringList out;
    for (const QString& p : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (t == QStringLiteral("*.*") || t == QStringLiteral("*")) {
            out << QStringLiteral("*");
            continue;
        }
        for (const QString& v : {t, t.toLower(), t.toUpper()})
            if (!out.contains(v))
                out << v;
    }
    return out.join(QLatin1Char(' '));
}

}  // namespace

QString qtFileFilter(std::u16string_view filter)
{
    const QStringList parts = toQString(filter).split(QLatin1Char('|'));
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The description shows its own pattern in brackets; Qt reads the
        // patterns from the brackets, so they carry the real list.
        if (const qsizetype open = description.indexOf(QLatin1Char('(')); open >= 0)
            description.truncate(open);
        out << description.trimmed() + QStringLiteral(" (") + patternsAnyCase(parts[i + 1]) + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> QtFileDialogs::openFile(std::u16string_view filter)
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(),
                                                      QFileInfo(lastPath_).path(), qtFileFilter(filter));
    if (path.isEmpty())
        return std::nullopt;
    lastPath_ = path;
    return path;
}

std::optional<QString> QtFileDialogs::saveFile(std::u16string_view filter, const QString& suggestedName)
{
    QString start = suggestedName.isEmpty() ? lastPath_ : suggestedName;
    if (!start.isEmpty() && QFileInfo(start).isRelative() && !lastPath_.isEmpty())
        start = QFileInfo(lastPath_).dir().filePath(start);
    // No default suffix: a name typed without one is used as typed. The
    // dialog asks before overwriting.
    const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), QString(), start,
                                                      qtFileFilter(filter));
    if (path.isEmpty())
        return std::nullopt;
    lastPath_ = path;
    return path;
}

bool QtDesktop::openFile(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace moravel::app
