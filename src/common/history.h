#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The terminal's history: at most 100 lines, oldest first, and the cursor that
// the Up and Down keys move through it.
class CommandHistory {
public:
    static constexpr int MaxLines = 100;

    // Appends the line (commas become points) and puts the cursor on it. True
    // when the oldest line had to go to make room.
    bool add(QString line);
    void clear();

    // The line to show in the command line after Up or Down, if any.
    std::optional<QString> up();
    std::optional<QString> down();

    const QStringList &lines() const { return all; }
    int cursor() const { return at; }
    // Index of the line the list should show on top, so the newest ten are visible.
    int topLine() const;

private:
    std::optional<QString> shownAfterMove(int oldIndex) const;

    QStringList all;
    int at = -1;
};
