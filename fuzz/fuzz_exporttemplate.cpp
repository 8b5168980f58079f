// "export.txt" as the settings export walks it: each template line with its query
// answered by the given reply becomes a line of the settings file, which the
// settings download then reads back.
// Input: a byte for the axis; the reply every query gets, up to LF; the file.

#include "fuzzinput.h"
#include "link/linkstate.h"
#include "transfer/exportline.h"
#include "transfer/settingsdownload.h"

namespace {
// What a line gains besides the reply: the axis note of the "Settings for Axis" line.
const qsizetype AxisNoteLength = QStringLiteral("  Current axis-No.: %1").arg(MaxAxis).size();

void requireExportedLine(const QString &line, int axis, const QString &reply) {
    const QString expectedQuery = ExportQuery(line, axis);
    int asked = 0;
    const ExportedLine exported = ProcessExportLine(line, axis, [&](const QString &query) {
        ++asked;
        Require(query == expectedQuery, "the line's own query is asked");
        return reply;
    });
    Require(asked == (expectedQuery.isEmpty() ? 0 : 1), "a line with a query asks it once");
    Require(exported.serialNumber.isEmpty() || expectedQuery.contains("getserialno"),
            "only the serial number query gives the serial number");
    Require(exported.text.size() <= line.size() + reply.size() + AxisNoteLength,
            "an exported line is no longer than its template, reply and axis note");

    const QString axisText = QString::number(axis);
    if (const auto command = SettingsCommandLine(exported.text, axisText))
        Require(!command->contains('#') && !command->contains('%') && !command->isEmpty(),
                "a sent line has no mark and the axis in place");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const int axis = 1 + input.choice(MaxAxis);
    // The export trims every reply and puts "###" for none.
    QString reply = QString::fromUtf8(input.line()).trimmed();
    if (reply.isEmpty())
        reply = "###";
    const QStringList lines = ScratchFileLines("export.txt", input.rest());

    if (const auto bad = FindBadReplyMark(lines))
        Require(*bad >= 0 && *bad < lines.size() && lines[*bad].contains('&'),
                "a bad reply mark is found on a line that has one");
    for (const QString &line : lines)
        requireExportedLine(line, axis, reply);
    return 0;
}
