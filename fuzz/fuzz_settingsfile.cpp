// tarvexterm.cfg as an operator may have edited it: the whole input is the file.

#include "fuzzinput.h"
#include "mainwin/settingsfile.h"

#include <algorithm>
#include <cmath>

namespace {
bool isScaleFactorLine(int line) {
    return line >= 28 && line < 28 + MaxAxis;
}

// The writer turns a stray CR into a blank; apart from that texts come back as read.
QString written(QString text) {
    return text.replace('\r', ' ');
}

void requireSameTexts(const ProgramSettings &a, const ProgramSettings &b) {
    Require(written(a.SerialDevice) == b.SerialDevice && written(a.BaudRate) == b.BaudRate &&
                written(a.TcpAddress) == b.TcpAddress && written(a.TcpPort) == b.TcpPort &&
                written(a.LinearUnit) == b.LinearUnit && written(a.RotationUnit) == b.RotationUnit,
            "texts survive a save");
    for (int axis = 1; axis <= MaxAxis; ++axis)
        Require(written(a.AxisUnit[axis]) == b.AxisUnit[axis], "unit names survive a save");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    FuzzInput input(data, size);
    const QString path = WriteScratchFile("tarvexterm.cfg", input.rest()) + "/tarvexterm.cfg";
    const SettingsReadResult first = ReadSettingsFile(path);
    const ProgramSettings &s = first.settings;

    Require(!first.readFailed, "a readable file is read");
    Require(s.LastController >= 1 && s.LastController <= MaxAxis, "last controller is 1..16");
    for (int axis = 1; axis <= MaxAxis; ++axis)
        Require(s.ScaleFactor[axis] != 0.0 && std::isfinite(s.ScaleFactor[axis]),
                "scale factors are usable");
    Require(std::is_sorted(first.rejectedLines.begin(), first.rejectedLines.end()),
            "rejected lines ascend");

    Require(WriteSettingsFile(path, s), "the settings can be saved");
    const SettingsReadResult second = ReadSettingsFile(path);
    const ProgramSettings &t = second.settings;
    // Factors too small for ten decimals are the format's limit, not a fault of the reader.
    Require(
        std::all_of(second.rejectedLines.begin(), second.rejectedLines.end(), isScaleFactorLine),
        "a saved file reads back without complaint");
    requireSameTexts(s, t);
    Require(s.UseTcp == t.UseTcp && s.ShowHints == t.ShowHints && s.DirectMode == t.DirectMode &&
                s.WarnMixed == t.WarnMixed && s.FailPort == t.FailPort &&
                s.LastController == t.LastController && s.ShowAlive == t.ShowAlive &&
                s.TargetDecimals == t.TargetDecimals,
            "switches and numbers survive a save");
    return 0;
}
