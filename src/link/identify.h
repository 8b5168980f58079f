#pragma once

#include "link/linkstate.h"

#include <QList>
#include <functional>

// How a scan shows its progress and learns that the operator cancelled it.
struct ScanProgress {
    std::function<void(int lastAxis)> begin;
    std::function<void(int axis)> step;
    std::function<bool()> cancelled;
};

// Identification is the only writer of the scan results in the link state.

// Which axis numbers a scan asks, of those up to Link.LastAxis.
using AskedAxes = PerAxis<bool>;
AskedAxes EveryAxis();

// Opens the transport and asks every axis number up to Link.LastAxis for its
// identity (or only the asked ones: a command for one axis need not wait for
// the silence of fifteen others); true when at least one answered.
bool OpenLink(const ScanProgress &progress = {}, const AskedAxes &asked = EveryAxis());
// The same scan on the link that is already open.
bool RescanLink(const ScanProgress &progress = {});
// The axes the last scan found, lowest first.
QList<int> PresentAxes();

// Before a connect or a rescan: the scan asks up to the operator's last
// controller, and no closed-loop option or serial number of an earlier scan stays.
void PrepareScan();
// The next scan asks the axis numbers up to lastAxis; the port dialog's last
// controller takes effect at once.
void ScanUpTo(int lastAxis);
// Disconnect: no axis is present, no type and no serial number known. The
// count of the last scan stays.
void ForgetScan();
// The operator gave up an unknown controller: its answers count for nothing.
void ForgetAnsweredAxes();
// The operator's controller answers to a new number: only that axis is present
// until the next scan, with the identity it answered under its old one.
void FollowRenumberedAxis(int axis);

// Link.LowestAxis and HighestAxis: the first and the last axis that answered
// the scan, up to Link.LastAxis; 0 when none did.
void FindPresentAxisRange();

// Reads the closed-loop option bit of every present axis, for a type that has
// the option. True when the given axis (the one the window shows) has it.
bool DetectClosedLoop(int shownAxis);
// Reads the serial number; further lines the controller sends with it never
// answer a later question.
void ReadSerialNumber();

constexpr int FailPortSettleMs = 125;
