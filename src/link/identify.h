#pragma once

#include <functional>

// How a scan shows its progress and learns that the operator cancelled it.
struct ScanProgress {
    std::function<void(int lastAxis)> begin;
    std::function<void(int axis)> step;
    std::function<bool()> cancelled;
};

// Opens the transport and asks every axis number up to Link.LastAxis for its
// identity; true when at least one answered.
bool OpenLink(const ScanProgress &progress = {});
// The same scan on the link that is already open.
bool RescanLink(const ScanProgress &progress = {});

// Link.LowestAxis and HighestAxis: the first and the last axis that answered
// the scan, up to Link.LastAxis; 0 when none did.
void FindPresentAxisRange();

// Reads the closed-loop option bit of every present axis ("tarvex-nt" only).
// True when the given axis (the one the window shows) has it.
bool DetectClosedLoop(int shownAxis);
// Reads the serial number and drains further lines the controller sends with it.
void ReadSerialNumber();

constexpr int FailPortSettleMs = 125;
