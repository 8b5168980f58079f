#pragma once

#include "link/controllertype.h"

// What the main window's items depend on.
struct ControlInputs {
    bool axisPresent = false; // the axis of the selector answered the scan
    bool connected = false;
    bool linkOpen = false;
    bool moving = false; // the current axis is moving
    bool speedModeOpen = false;
    bool closedLoop = false;     // the axis of the selector has the closed-loop option
    ControllerTraits traits;     // of the connected type; the unknown ones when none is
    bool noSerialDevice = false; // "<<<NONE>>>" chosen as device
    bool useTcp = false;
    bool helpFileExists = false;
    bool showAlive = false;
    int axisCount = 0;
    bool linkHeld = false; // an operation holds the link (LinkHeld)
};

// Enabled (and, where named so, visible) state of every item the rule governs.
// While an operation holds the link every item that starts work is off; the
// stops, the fields the operator types into and the items that only show
// something stay as they are.
struct ControlStates {
    bool port, connect, connectVisible, disconnect, disconnectVisible, disconnectButton;
    bool rescan, rescanVisible;
    bool calcAndScale, readConfig;
    bool connectedOnly; // stop items, STOP ALL, command line, direct mode, speed group
    bool execute;       // the command line's "execute command"
    bool axisAtRest;    // file/clone/motion items needing a present axis at rest
    bool options, firmwareUpdate, sarolHelp, downloadClone, clDiagnostic;
    bool axisConnected; // steps edit and target
    bool axisWork;      // dynamic/stage/wheel items, reset
    bool closedLoopMenu, powerup, userVariables, speedModeButton;
    bool panelVisible;      // tool buttons sc2/utb and the status labels
    bool closedLoopVisible; // "AF" button and closed-loop window label
    bool closeButton, aliveVisible, axisSelector, multiAxisGroup, polling;
};

ControlStates ComputeControlStates(const ControlInputs &in);
