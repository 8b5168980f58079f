#pragma once

#include <QString>
#include <QStringList>

// The project's own addresses and wording, kept in this one place.
namespace ProjectInfo {

inline const QString ProgramName = QStringLiteral("TarvexTerm");
inline const QString WebAddress = QStringLiteral("https://tarvexterm.example.org/");
inline const QString MailAddress = QStringLiteral("feedback@tarvexterm.example.org");

// The about text, line by line; the second line is replaced by the version
// text when the dialog shows.
inline QStringList AboutLines() {
    return {
        ProgramName,
        QStringLiteral("Version"),
        QString(),
        QStringLiteral("Written by the TarvexTerm developers"),
        QStringLiteral("TarvexTerm project, 1 Example Street, Exampletown"),
        WebAddress,
        QStringLiteral("We are glad to hear what you think of the program,"),
        QStringLiteral("what is missing and what went wrong. Please write to:"),
        MailAddress,
    };
}

inline QString ThanksText() {
    return QStringLiteral(
        "TarvexTerm is built with free software. Many thanks to the people behind\n"
        "\n"
        "- the Qt toolkit and its Widgets, Network and SerialPort modules,\n"
        "- the GNU Compiler Collection and the LLVM project,\n"
        "- CMake and Ninja,\n"
        "- the Linux kernel and the Debian project,\n"
        "\n"
        "and to everybody who reported faults and sent ideas.");
}

} // namespace ProjectInfo
