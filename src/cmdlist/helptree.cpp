/*
 * Builds the help tree from indented lines. Each line's leading spaces and tabs give its depth,
 * and the line joins the children of the last node one level up. Parsing stops at the first line
 * that jumps more than one level or reaches MaxHelpDepth, keeping the nodes read so far. Siblings
 * are then sorted at every level.
 */
#include "cmdlist/helptree.h"

#include <algorithm>

namespace {
// Spaces and tabs count alike, one level each, so "\t  x" has depth 3.
int depthOf(const QString &line) {
    int depth = 0;
    while (depth < line.size() && (line[depth] == ' ' || line[depth] == '\t'))
        ++depth;
    return depth;
}

void sortSiblings(QList<HelpNode> &nodes) {
    // Stable, so texts equal but for letter case keep their file order.
    std::stable_sort(nodes.begin(), nodes.end(), [](const HelpNode &a, const HelpNode &b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    for (HelpNode &node : nodes)
        sortSiblings(node.children);
}

// The children list a node of the given depth goes into: the one of the last
// node at the level above.
QList<HelpNode> &siblingsAt(QList<HelpNode> &roots, int depth) {
    // last() needs a node at every level above; ParseHelpTree asks for at most previousDepth + 1,
    // so each of those levels already has one.
    QList<HelpNode> *level = &roots;
    for (int d = 0; d < depth; ++d)
        level = &level->last().children;
    return *level;
}
} // namespace

QString HelpFilePath(const QString &baseDir, const QString &controllerDir) {
    return baseDir + "/controller/" + controllerDir + "/sc2-help.txt";
}

HelpTree ParseHelpTree(const QStringList &lines) {
    HelpTree tree;
    // -1 lets only depth 0 pass for the first line.
    int previousDepth = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        const int depth = depthOf(line);
        // E.g. after a line of depth 1, a line of depth 3 fails here.
        if (depth > previousDepth + 1 || depth >= MaxHelpDepth) {
            tree.error = depth >= MaxHelpDepth
                             ? QString("Line %1 of the help file is nested deeper than %2 levels.")
                                   .arg(i + 1)
                                   .arg(MaxHelpDepth)
                             : QString("Line %1 of the help file is more than one level deeper "
                                       "than the line before it.")
                                   .arg(i + 1);
            break;
        }
        siblingsAt(tree.roots, depth).append(HelpNode{line.mid(depth), {}});
        previousDepth = depth;
    }
    // Sorting comes last because siblingsAt relies on last() being the node appended most
    // recently.
    sortSiblings(tree.roots);
    return tree;
}
