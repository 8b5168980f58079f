// A clone file (".ccf") as the clone download reads it: the creator's version,
// the scale factor and the command list it sends. A header written for the
// given facts reads back with the factor it was written with.
// Input: a byte for whether the type's clones carry a version line and one for
// the target (0: all controllers); the scale factor up to LF; the user comment
// up to LF; the file.

#include "common/shared.h"
#include "fuzzinput.h"
#include "link/linkstate.h"
#include "transfer/clonedownload.h"
#include "transfer/clonefile.h"
#include "transfer/cloneheader.h"
#include "units/numbertext.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int AllControllers = -65535;

bool passedOver(const QString &line) {
    return line.startsWith('#') || line.trimmed().isEmpty();
}

void requireDownloadList(const QStringList &lines, int target, bool all) {
    using Kind = DownloadEntry::Kind;
    const QList<DownloadEntry> entries = BuildDownloadList(lines, target, all);
    const qsizetype sent = std::count_if(lines.begin(), lines.end(),
                                         [](const QString &line) { return !passedOver(line); });
    const qsizetype perLine = all ? 1 : 4;
    Require(entries.size() == sent * perLine, "each sent line brings its checks, if any");
    int previous = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const DownloadEntry &entry = entries[i];
        const Kind expected = all ? Kind::CloneLine : Kind(i % perLine);
        Require(entry.kind == expected, "a sent line is followed by its checks");
        Require(entry.fileLine >= 0 && entry.fileLine < lines.size(), "entries name a file line");
        Require(entry.active == (entry.kind != Kind::Clear), "only the clearing waits its turn");
        if (entry.kind != Kind::CloneLine)
            continue;
        Require(entry.fileLine > previous, "lines are sent in file order");
        Require(!passedOver(lines[entry.fileLine]) && !entry.line.contains('%'),
                "only command lines are sent, with the axis in place");
        previous = entry.fileLine;
    }
}

// The factor as the header writes it, with nine decimals.
double writtenFactor(double factor) {
    return QString::number(factor, 'f', 9).toDouble();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    ControllerTraits type;
    type.cloneVersionLine = input.choice(2) == 0;
    const int axis = input.choice(MaxAxis + 1);
    const double factor = ReplyNumber(QString::fromUtf8(input.line())).value_or(1);
    const QString comment = QString::fromUtf8(input.line());
    const QStringList lines = ScratchFileLines("clone.ccf", input.rest());

    const double version = CloneCreatorVersion(lines, type);
    if (!type.cloneVersionLine || lines.size() < 3)
        Require(version == 0, "only clones with a version line of three lines or more have one");
    Require(std::isfinite(version) && std::isfinite(CloneScaleFactor(lines, type)),
            "version and factor are numbers");
    requireDownloadList(lines, axis == 0 ? AllControllers : axis, axis == 0);

    CloneHeaderFacts facts;
    facts.createTime = "2026-01-02 03:04:05";
    facts.programVersion = ProgramVersion;
    facts.templateVersion = "Clone-Config-Version: 1.00";
    facts.comment = comment;
    facts.serial = comment;
    facts.type = comment;
    facts.options = comment;
    facts.scaleFactor = factor;
    const QStringList header = CloneHeaderLines(facts);
    ControllerTraits withVersion;
    withVersion.cloneVersionLine = true;
    Require(CloneCreatorVersion(header, withVersion) == 0.28, "a written clone tells its version");
    Require(CloneScaleFactor(header, withVersion) == writtenFactor(factor),
            "a written clone tells its scale factor");
    return 0;
}
