// "makeclone.txt" as the clone creation reads it, and each body line taken apart
// and filled with a reply as the creation does.
// Input: the reply every query gets, up to LF, then the file.

#include "fuzzinput.h"
#include "transfer/cloneline.h"
#include "transfer/clonetemplate.h"

namespace {
const QString VersionMark = QStringLiteral("Clone-Config-Version:");

void requireBodyLine(const QString &line, const QString &reply) {
    const CloneBodyLine parsed = ParseCloneBodyLine(line);
    Require(parsed.section == line.startsWith("### "), "section titles are told by their mark");
    if (parsed.section) {
        Require(parsed.lineMark.isEmpty() && parsed.selector.isEmpty() &&
                    parsed.setCommand.isEmpty() && parsed.query.isEmpty(),
                "a section title is copied, not taken apart");
        return;
    }
    Require(parsed.lineMark.isEmpty() || parsed.lineMark == "# ",
            "the line mark is \"# \" or none");
    Require(parsed.selector.size() <= 3, "a selector has at most three characters");
    Require(parsed.setCommand.size() <= line.size() && line.endsWith(parsed.query),
            "set command and query are parts of the line");

    const auto word = SelectReplyWord(parsed.selector, reply);
    if (word)
        Require(*word == reply || (!word->contains(' ') && reply.contains(*word)),
                "the value is the reply or one of its words");
    const QString clone =
        CollapseBlankPairs(parsed.lineMark + word.value_or(BadSelectorValue) + parsed.setCommand);
    Require(clone.size() <= 2 + qMax(reply.size(), BadSelectorValue.size()) + line.size(),
            "a clone line is no longer than its parts");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString reply = QString::fromUtf8(input.line());
    const QStringList lines = ScratchFileLines("makeclone.txt", input.rest());
    const CloneTemplate read = ParseCloneTemplate(lines);
    const qsizetype filled = FilledLineCount(lines);
    // Neither the first non-empty line nor the one that opens the body is a body line.
    Require(read.body.size() <= qMax<qsizetype>(0, filled - 2), "the body lies below its opener");
    Require(read.versionText.isEmpty() || read.versionText.startsWith(VersionMark),
            "the version text starts with its mark");
    for (const QString &line : read.body) {
        Require(!line.trimmed().isEmpty() && NormaliseTemplateLine(line) == line,
                "body lines are non-empty and normalised");
        requireBodyLine(line, reply);
    }
    return 0;
}
