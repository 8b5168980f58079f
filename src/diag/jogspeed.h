#pragma once

#include <QLocale>
#include <QString>
#include <optional>

// The speed mode jogs at a step of the axis's travel velocity: step i of n runs
// at i/n of it, step 0 at a crawl.

// Controllers take a speed of 0 as "stop"; the crawl keeps the direction.
constexpr double CrawlSpeed = 0.0001;

struct JogSpeedInput {
    double maxVelocity = 0; // the "gnv" reply, controller units per second
    int stepIndex = 0;      // below 1: crawl
    int steps = 1;
    int direction = +1; // -1 or +1
    double scaleFactor = 1;
    QString unitName;
    bool orvan = false; // a move towards the travel limit instead of a signed speed
};

struct JogSpeed {
    QString label;            // "Speed = 2.000000mm/s", in stage units
    bool grey = true;         // no velocity read, or the crawl step
    QString speedText;        // signed; in the orvan dialect the absolute speed
    QString accelerationText; // orvan dialect only: ten times the absolute speed
};

JogSpeed ComputeJogSpeed(const JogSpeedInput &in, const QLocale &locale = QLocale());

// Up and Down: one step within 0..steps.
int StepUp(int index, int steps);
int StepDown(int index);

// The two numbers of a "getnlimit" reply, formatted for the controller; a
// missing or unreadable one stays empty.
struct JogLimits {
    std::optional<QString> lower;
    std::optional<QString> upper;
};
JogLimits JogLimitsOf(const QString &reply);
// The limit an orvan-dialect jog in the direction heads for; nothing when not read.
const std::optional<QString> &JogTargetLimit(const JogLimits &limits, int direction);

// What the window says about limits it could not read, so that a jog that
// cannot start is not taken for a dead window; empty when there is nothing to
// say (both read, or a controller that jogs without them).
QString UnknownLimitsNote(const JogLimits &limits, bool orvan);

// What a start sends to the axis: "<speed> <axis> speed", or in the orvan dialect
// "<limit> <speed> <acc> <acc> <axis> pm". An orvan-dialect jog towards a limit that
// was not read is no jog at all: the move would head for position 0 instead.
struct JogStart {
    QString params;
    QString command;
};
std::optional<JogStart> JogStartFor(const JogSpeed &speed, const JogLimits &limits, int direction,
                                    bool orvan);
