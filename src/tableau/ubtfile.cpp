#include "tableau/ubtfile.h"

#include "common/boolparse.h"
#include "common/textfile.h"
#include "common/texttrim.h"

#include <QFileInfo>

namespace {
const QString FieldLead = QStringLiteral("   ");
const QString Extension = QStringLiteral(".ubt");
// A quoted line in a message box stays readable; a line of megabytes would
// freeze the box's layout.
constexpr int QuotedTextLimit = 80;

QString marker(int number, const char *what) {
    return QStringLiteral("<<< USERBUTTON %1 %2 >>>").arg(number).arg(QLatin1String(what));
}

QString quoted(const QString &text) {
    const QString shown =
        text.size() > QuotedTextLimit ? text.left(QuotedTextLimit) + QChar(0x2026) : text;
    return '"' + shown + '"';
}

// The field lines of one block, from its first line on; missing lines are empty.
class BlockFields {
public:
    BlockFields(const QStringList &fileLines, int number)
        : lines(fileLines), first((number - 1) * TableauBlockLines) {}
    // Field 1 is the command (block line 2) ... field 8 the visible flag (block line 9).
    QString operator[](int field) const { return lines.value(first + field).mid(FieldLead.size()); }
    // A field the button keeps as text. A CR left at its end by a CR CR LF line
    // end would not survive a save, and in the command it would go to the wire.
    QString text(int field) const { return BlankControls((*this)[field]); }

private:
    const QStringList &lines;
    int first;
};

enum Field { Command = 1, Caption1, Caption2, Caption3, Icon, Hint, Axis, Visible };
} // namespace

QStringList TableauLines(const TableauButtons &buttons) {
    QStringList lines;
    for (int number = 1; number <= TableauButtonCount; ++number) {
        const ButtonDef &b = buttons[number];
        lines << marker(number, "START");
        for (const QString &field : {b.command, b.caption1, b.caption2, b.caption3, b.iconFile,
                                     b.hint, QString::number(b.axis), BoolText(b.visible)})
            lines << FieldLead + field;
        lines << marker(number, "END") << QString();
    }
    return lines;
}

TableauReading ParseTableau(const QStringList &lines) {
    TableauReading reading;
    for (int number = 1; number <= TableauButtonCount; ++number) {
        const BlockFields field(lines, number);
        const QString visibleText = field[Visible].trimmed();
        const std::optional<bool> visible = ParseBool(visibleText);
        if (!visible) {
            reading.errors << quoted(visibleText) + " is not a valid boolean.";
            break;
        }
        ButtonDef &b = reading.buttons[number];
        b.command = field.text(Command);
        b.caption1 = field.text(Caption1);
        b.caption2 = field.text(Caption2);
        b.caption3 = field.text(Caption3);
        b.iconFile = field.text(Icon).replace('\\', '/');
        b.hint = field.text(Hint);
        bool axisRead = false;
        b.axis = field[Axis].trimmed().toInt(&axisRead);
        if (!axisRead)
            reading.errors << QStringLiteral("Error reading button no. %1").arg(number);
        b.visible = *visible;
        reading.count = number;
    }
    return reading;
}

std::optional<TableauReading> ReadTableauFile(const QString &path) {
    const std::optional<QStringList> lines = ReadTextLines(path);
    if (!lines)
        return std::nullopt;
    return ParseTableau(*lines);
}

QString CompletedTableauName(const QString &chosen) {
    return chosen.contains(Extension) ? chosen : chosen + Extension;
}

TableauSaving SaveTableauFile(const QString &chosen, const TableauButtons &buttons) {
    TableauSaving saving;
    saving.path = CompletedTableauName(chosen);
    QString reason;
    if (QFileInfo::exists(saving.path)) {
        if (!KeepBackup(saving.path, &reason)) {
            // Without a backup the previous tableau could be lost: leave it alone.
            saving.error =
                QStringLiteral("Cannot keep a backup of %1 as %2: %3\nNothing was saved.")
                    .arg(saving.path, BackupName(saving.path), reason);
            return saving;
        }
        saving.backup = BackupName(saving.path);
    }
    saving.ok = WriteTextFile(saving.path, TableauLines(buttons).join('\n') + '\n', &reason);
    if (!saving.ok) {
        saving.error = QStringLiteral("Cannot write %1: %2").arg(saving.path, reason);
        if (!saving.backup.isEmpty())
            saving.error +=
                QStringLiteral("\nThe previous version is kept in %1.").arg(saving.backup);
    }
    return saving;
}
