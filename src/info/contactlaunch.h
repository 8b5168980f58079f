#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// A program to start and its arguments, each passed as one argument: nothing
// goes through a shell.
struct ProgramCall {
    QString program;
    QStringList arguments;
};

// "Sarol1Term%20", the version line with its blanks written "%20", "%20", then
// the system description OSTYPE "-" HOSTTYPE. The environment's part is
// percent-encoded, so it cannot add fields to the mail URL.
QString MailSubject(const QString &versionLine, const QString &osType, const QString &hostType);

// "mailto:" address "?subject=" subject: the form handed to the desktop.
QString MailUrl(const QString &address, const QString &subject);

// The mail launcher found on the PATH: "kfmclient exec" or "gnome-open", each
// with the URL form it expects; nothing when neither is there.
std::optional<ProgramCall> MailProgramCall(const QString &address, const QString &subject,
                                           const QString &pathValue);

// Starts the named program when there is one; when there is none, or it does
// not start, hands the URL to the desktop's default handler. False when
// nothing could be started. Nobody waits for the started program.
bool OpenAddress(const std::optional<ProgramCall> &named, const QString &url,
                 const QString &pathValue);
