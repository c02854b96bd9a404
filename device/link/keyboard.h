#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Raw USB boot-keyboard reports (8 bytes) for standalone use; every key press ends with a release.
namespace keyboard {
QList<QByteArray> getHotkeyVal(unsigned char index);
QList<QByteArray> getEnter();
QList<QByteArray> getNewTab();
QList<QByteArray> getSpotlight();
QList<QByteArray> getRuntime();
// Types lower-case letters and "-", ".", "/", ":"; other bytes press nothing.
QList<QByteArray> getRawData(const QString &text);
}

namespace detail {
std::optional<unsigned char> shiftChar(char c, int offset);
std::optional<QByteArray> getValue(char c);
}
