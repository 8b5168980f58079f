/*
 * Shows the controller's command help as a tree in a dialog that is created on demand under the
 * main window. The constructor builds a fixed-font tree without a header and a Close button.
 * FormShow clears the tree and reads the help file found from BaseDir and Link.ControllerDir. It
 * parses the file into nodes, adds them recursively through addNodes and selects the first
 * top-level line. A file that cannot be opened leaves the tree empty and shows an error; a parse
 * error is shown after whatever nodes were built.
 */
#include "cmdlist/u_sc2help.h"

#include "cmdlist/helptree.h"
#include "common/messages.h"
#include "common/shared.h"
#include "common/textfile.h"
#include "common/widgetnames.h"
#include "link/linkstate.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

WindowOnDemand<Tf_sc2help> f_sc2help(&MadeUnderMainWindow<Tf_sc2help>);

namespace {
// A line wider than the window scrolls sideways; its tooltip shows it whole.
void addNodes(QTreeWidgetItem *parent, const QList<HelpNode> &nodes) {
    for (const HelpNode &node : nodes) {
        // Each node's children are added under its item before the next sibling, so the tree keeps
        // the file's order and depth.
        auto *item = new QTreeWidgetItem(parent, QStringList{node.text});
        item->setToolTip(0, node.text);
        addNodes(item, node.children);
    }
}
} // namespace

Tf_sc2help::Tf_sc2help(QWidget *parent) : TFormDialog(parent) {
    setObjectName("f_sc2help");
    setWindowTitle("Sarol2-Help");
    resize(520, 600);

    trv_help = Named(new QTreeWidget, "trv_help");
    trv_help->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    trv_help->setHeaderHidden(true);
    trv_help->setColumnCount(1);
    // The column is as wide as its longest line, not as the window: nothing is cut.
    trv_help->header()->setStretchLastSection(false);
    trv_help->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    btn_close = Named(new QPushButton("&Close"), "btn_close");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(trv_help);
    layout->addWidget(btn_close);

    connect(btn_close, &QPushButton::clicked, this, &QDialog::close);
}

void Tf_sc2help::FormShow() {
    trv_help->clear();
    const QString path = HelpFilePath(BaseDir, Link.ControllerDir);
    const auto lines = ReadTextLines(path);
    if (!lines) {
        ShowMessage(MessageKind::Error, "Error:", "Unable to open file \"" + path + "\"");
        return;
    }
    const HelpTree tree = ParseHelpTree(*lines);
    auto *root = trv_help->invisibleRootItem();
    addNodes(root, tree.roots);
    // An empty help file leaves the tree with no current item.
    if (root->childCount() > 0)
        trv_help->setCurrentItem(root->child(0));
    if (!tree.error.isEmpty())
        ShowMessage(MessageKind::Error, "Error:", tree.error);
}
