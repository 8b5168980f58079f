#include "mainwin/u_main.h"

#include "cmdlist/u_sarol.h"
#include "common/recentfiles.h"
#include "tableau/u_usrbtn.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace {
// One entry per file: its name, with the whole path as its hint. The files
// open in windows that need the link, so the entries follow those windows'
// menu items.
void addEntries(QMenu *menu, const QString &section, const QString &namePrefix,
                const QStringList &files, bool enabled,
                const std::function<void(const QString &)> &open) {
    if (files.isEmpty())
        return;
    menu->addSection(section);
    int number = 0;
    for (const QString &file : files) {
        QAction *entry = menu->addAction(QFileInfo(file).fileName());
        entry->setObjectName(namePrefix + QString::number(++number));
        entry->setToolTip(file);
        entry->setEnabled(enabled);
        QObject::connect(entry, &QAction::triggered, menu, [open, file] { open(file); });
    }
}
} // namespace

// Filled afresh at each opening: a file may have gone meanwhile.
void Tf_main::mi_recentShow() {
    mi_recent->clear();
    addEntries(mi_recent, "Command Lists", "mi_recentlist", RecentFiles(RecentKind::CommandList),
               mi_opensc2->isEnabled(), [this](const QString &file) { openRecentList(file); });
    addEntries(mi_recent, "Tableaux", "mi_recenttableau", RecentFiles(RecentKind::Tableau),
               mi_usrtableau->isEnabled(),
               [this](const QString &file) { openRecentTableau(file); });
    if (mi_recent->isEmpty())
        mi_recent->addAction("No recent files")->setEnabled(false);
}

// Opening shows the list; only Start runs it.
void Tf_main::openRecentList(const QString &path) {
    if (f_sarol->OpenList(path))
        mi_opensc2Click();
}

void Tf_main::openRecentTableau(const QString &path) {
    f_usrbtn->LoadTableau(path);
    mi_usrtableauClick();
}
