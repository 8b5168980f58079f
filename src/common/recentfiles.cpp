/*
 * Keeps the recent-files list. ParseRecentLines and RecentLines convert between the file's tag,
 * tab and path lines and the entries. WithRecent moves a path to the front of its kind. readList
 * caches the parsed list in lastRead until the file's path, time or size differ. NoteRecentFile
 * reads, updates and writes the list, then caches what it wrote so the next reading need not parse
 * it again. RecentFiles and RecentNameIn filter that list by kind and by files that still exist.
 */
#include "common/recentfiles.h"

#include "common/shared.h"
#include "common/textfile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <array>

namespace {
struct KindTag {
    RecentKind kind;
    const char *tag;       // in the list file
    const char *extension; // of the files
};
constexpr std::array<KindTag, 4> KindTags{{{RecentKind::CommandList, "sc2", "sc2"},
                                           {RecentKind::Tableau, "ubt", "ubt"},
                                           {RecentKind::Clone, "ccf", "ccf"},
                                           {RecentKind::Export, "export", "txt"}}};

const KindTag &tagged(RecentKind kind) {
    for (const KindTag &known : KindTags)
        if (known.kind == kind)
            return known;
    // Reached only for a value outside the four listed kinds; it then gives the command-list tag.
    return KindTags.front();
}

// The list as last read or written, and the file's state then: the menus
// ask at every opening, the file changes only when a file is opened or saved.
struct ReadList {
    QString path;
    QDateTime modified;
    qint64 size = -1;
    QList<RecentEntry> entries;

    bool describes(const QString &file, const QFileInfo &now) const {
        return file == path && now.lastModified() == modified && now.size() == size;
    }
};
ReadList lastRead;

void remember(const QString &path, const QList<RecentEntry> &entries) {
    const QFileInfo now(path);
    lastRead = {path, now.lastModified(), now.size(), entries};
}

// Before the main window has shown there is no BaseDir, and nothing to keep.
QList<RecentEntry> readList() {
    if (BaseDir.isEmpty())
        return {};
    const QString path = BasePath(RecentFileName);
    // A missing or unreadable file parses as an empty list, and that empty list is cached like any
    // other.
    if (!lastRead.describes(path, QFileInfo(path)))
        remember(path, ParseRecentLines(
                           ReadLeadingTextLines(path, MaxRecentFileBytes).value_or(QStringList{})));
    return lastRead.entries;
}
} // namespace

QString RecentExtension(RecentKind kind) {
    return tagged(kind).extension;
}

QList<RecentEntry> ParseRecentLines(const QStringList &lines) {
    QList<RecentEntry> entries;
    std::array<int, KindTags.size()> kept{};
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf('\t');
        // With no tab, tab is -1 and mid(0) gives the whole line, so the test must reject a
        // missing tab as well as an empty path.
        const QString path = line.mid(tab + 1);
        if (tab < 0 || path.isEmpty())
            continue;
        // A line matches at most one tag. kept counts each kind separately, so an eleventh sc2
        // line is dropped while ccf lines still enter.
        for (std::size_t k = 0; k < KindTags.size(); ++k) {
            const RecentEntry entry{KindTags[k].kind, path};
            if (line.left(tab) == KindTags[k].tag && kept[k] < MaxRecentPerKind &&
                !entries.contains(entry)) {
                entries << entry;
                ++kept[k];
            }
        }
    }
    return entries;
}

QStringList RecentLines(const QList<RecentEntry> &entries) {
    QStringList lines;
    for (const RecentEntry &entry : entries)
        lines << QString(tagged(entry.kind).tag) + '\t' + entry.path;
    return lines;
}

QList<RecentEntry> WithRecent(const QList<RecentEntry> &entries, RecentKind kind,
                              const QString &path) {
    // The new path comes first and counts as one. With ten command lists already listed, the tenth
    // is dropped, or none is dropped if the path was among them.
    QList<RecentEntry> result{{kind, path}};
    int ofKind = 1;
    for (const RecentEntry &entry : entries) {
        if (entry.kind != kind)
            result << entry;
        else if (entry.path != path && ofKind < MaxRecentPerKind) {
            result << entry;
            ++ofKind;
        }
    }
    return result;
}

QStringList RecentFiles(RecentKind kind) {
    QStringList files;
    for (const RecentEntry &entry : readList())
        if (entry.kind == kind && QFileInfo(entry.path).isFile())
            files << entry.path;
    return files;
}

void NoteRecentFile(RecentKind kind, const QString &path) {
    if (BaseDir.isEmpty())
        return;
    // The path is stored absolute, so the same file reached through different relative paths
    // counts once.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QList<RecentEntry> entries = WithRecent(readList(), kind, absolute);
    const QString file = BasePath(RecentFileName);
    // The cache is updated only after a successful write; otherwise lastRead stays as it was.
    if (WriteTextLines(file, RecentLines(entries)))
        remember(file, entries);
}

QString RecentNameIn(RecentKind kind, const QString &folder) {
    const QString wanted = QDir(folder).absolutePath();
    for (const QString &file : RecentFiles(kind)) {
        const QFileInfo info(file);
        // Folders are compared as absolute paths. The first match is the most recent, because the
        // list is ordered newest first.
        if (info.absolutePath() == wanted)
            return info.fileName();
    }
    return {};
}
