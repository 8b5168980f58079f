#pragma once

#include <QList>

// Controllers answer a negative axis number as a group: minus the sum of
// 2^(axis-1) over the member axes. Axes outside 1..16 and repeats are ignored.
int GroupMask(const QList<int> &axes);
int GroupAddress(const QList<int> &axes);
