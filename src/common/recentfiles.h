#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The files the operator used last, offered again: command lists and tableaux
// in the main window's "Recent Files" menu and in their windows, clone and
// export files in the dialogs that download them. Kept in a file of its own,
// "recent.txt" beside the settings file, so that the settings file keeps its
// format; one line per file, its kind, a tab and its absolute path, the most
// recent first. The program writes no more than MaxRecentPerKind lines of each
// kind; a longer or foreign file is read only as far as MaxRecentFileBytes, and
// only again once it changed, so it costs the menus nothing the operator sees.
enum class RecentKind { CommandList, Tableau, Clone, Export };

inline constexpr int MaxRecentPerKind = 10;
// Room for every kind's entries with long paths, and far less than a stray
// file could hold.
inline constexpr qint64 MaxRecentFileBytes = 256 * 1024;
inline const QString RecentFileName = QStringLiteral("recent.txt");

struct RecentEntry {
    RecentKind kind;
    QString path;
    bool operator==(const RecentEntry &) const = default;
};

// The extension files of the kind carry, without the point ("sc2").
QString RecentExtension(RecentKind kind);

// Lines of another kind, without a tab or with an empty path are left out, as
// are a path's repetitions and the lines of a kind after its first MaxRecentPerKind.
QList<RecentEntry> ParseRecentLines(const QStringList &lines);
QStringList RecentLines(const QList<RecentEntry> &entries);
// The path becomes the first of its kind, once, and each kind keeps its
// MaxRecentPerKind most recent.
QList<RecentEntry> WithRecent(const QList<RecentEntry> &entries, RecentKind kind,
                              const QString &path);

// The files of the kind in BaseDir's list that still exist, the most recent
// first. The list file is read again only when its time or size changed.
QStringList RecentFiles(RecentKind kind);
// Puts the file first in BaseDir's list. A list that cannot be written only
// forgets: it is an offer, not the operator's data.
void NoteRecentFile(RecentKind kind, const QString &path);
// The name of the most recent file of the kind that lies in the folder, for a
// dialog that opens there; else empty.
QString RecentNameIn(RecentKind kind, const QString &folder);
