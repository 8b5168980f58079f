#pragma once

#include "poll/mainstatus.h"

#include <QString>
#include <Qt>
#include <optional>

// The "nst" reply as a number; nullopt when it is empty or not a whole number.
std::optional<int> StatusWordOf(const QString &reply);
// Bit 0: the axis moves.
bool StatusWordMoving(int word);

// How the status panel shows a valid status word.
struct StatusWordView {
    Qt::GlobalColor move;
    Qt::GlobalColor closedLoopWindow;
    bool safetyVisible;
    Qt::GlobalColor safety; // only meaningful while visible
    bool axisError;         // the error must be read with DecodeAxisError
};

StatusWordView ViewOfStatusWord(int word);

// Moving, SpeedFlag and the hand-wheel step follow a valid status word. A type
// without the speed bit jogs by ordinary motion, so its speed flag is the moving one.
void ApplyStatusWord(int word, bool speedBit, TMainStatus &status);
