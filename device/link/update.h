#pragma once

#include <QString>

#include <optional>

namespace detail {
extern const char *const kBinName;
extern const char *const kMD5File;
extern const char *const kDefaultSavePath;
}

class MD5
{
public:
    // The file's MD5 as 32 lower-case hexadecimal digits; none when it cannot be read.
    static std::optional<QString> calculateFile(const QString &path);
};

// Replaces the installed program with the one of an unpacked update package.
class Update
{
public:
    // True when the new program is installed. The package must hold the program and its MD5 sum;
    // the program is staged beside the installed one and renamed over it, so the installed program
    // is either the old or the complete new one. False, with message() set, otherwise.
    bool start(const QString &folder);
    // Asks the board to restart.
    bool reboot();
    QString message() const { return m_message; }

private:
    QString m_message;
};
