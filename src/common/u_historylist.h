#pragma once

#include <QString>

class CommandHistory;
class QListWidget;

// Appends a line to a history and to the list box that shows it: the oldest line
// goes from both when the history is full, and the newest ten stay in view.
void AppendHistoryLine(CommandHistory &history, QListWidget *list, const QString &text);
