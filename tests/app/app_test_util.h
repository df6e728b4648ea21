// Helpers for the GUI tests: temporary files, text in both string types,
// key input that works for Chinese text too, and box-drawn tables as lines.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <string>
#include <string_view>
#include <vector>

#include "platform/qt_text.h"
#include "core/table/table_test_util.h"
#include "text/utf8.h"

namespace moravel::app::testing {

inline std::string utf8(std::u16string_view s) { return toUtf8(s); }

inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Types text as key events carrying the characters. QTest::keyClicks cannot
// be used for characters outside Latin-1 (it aborts), so this sends the
// events itself.
inline void typeText(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

// Tables as lines (shared with the core's table tests): `Lines`, `textOf`
// (each line followed by CR LF, as in the edit area), and the edit-area
// position of a column of a line.
using moravel::test::Lines;
using moravel::test::textOf;

inline int positionOf(const Lines& lines, std::size_t line, long long col)
{
    return static_cast<int>(moravel::test::positionOf(lines, line, col));
}

using moravel::test::kTable;
using moravel::test::row;
using moravel::test::withLine1;

}  // namespace moravel::app::testing
