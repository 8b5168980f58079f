// "sc2-help.txt" as the help window reads it into its tree. The whole input is
// the file.

#include "cmdlist/helptree.h"
#include "fuzzinput.h"

#include <algorithm>

namespace {
// Walks the nodes, checking each level, and returns how many there are.
qsizetype requireLevel(const QList<HelpNode> &nodes, int depth) {
    Require(nodes.isEmpty() || depth < MaxHelpDepth, "the tree is no deeper than MaxHelpDepth");
    Require(std::is_sorted(nodes.begin(), nodes.end(),
                           [](const HelpNode &a, const HelpNode &b) {
                               return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
                           }),
            "siblings are in alphabetical order");
    qsizetype count = 0;
    for (const HelpNode &node : nodes) {
        Require(!node.text.trimmed().isEmpty() && !node.text.startsWith(' ') &&
                    !node.text.startsWith('\t'),
                "a node shows its text without the indent");
        count += 1 + requireLevel(node.children, depth + 1);
    }
    return count;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QStringList lines = ScratchFileLines("sc2-help.txt", input.rest());
    const HelpTree tree = ParseHelpTree(lines);
    const qsizetype nodes = requireLevel(tree.roots, 0);
    const qsizetype filled = FilledLineCount(lines);
    Require(tree.error.isEmpty() ? nodes == filled : nodes < filled,
            "every non-blank line above a bad one is a node");
    return 0;
}
