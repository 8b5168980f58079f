/*
 * Turns the window's link, axis and motion inputs into the enabled and visible flags of the
 * governed items in one pass of boolean rules. Each flag is a conjunction of a few shorthand
 * inputs. Most items that start work also need F, so an operation holding the link switches them
 * off together.
 */
#include "mainwin/controlstate.h"

ControlStates ComputeControlStates(const ControlInputs &in) {
    const bool P = in.axisPresent, C = in.connected, O = in.linkOpen, M = in.moving;
    const ControllerTraits &type = in.traits;
    const bool PC = P && C;
    const bool F = !in.linkHeld; // work may start

    ControlStates s{};
    s.port = !O && F;
    // Connect needs a chosen serial device unless TCP is used: with no device chosen and UseTcp
    // false it stays off even when the link is closed.
    s.connect = !O && (!in.noSerialDevice || in.useTcp) && F;
    s.connectVisible = !O;
    s.disconnect = O && F;
    s.disconnectVisible = O;
    s.disconnectButton = O && !M && F;
    s.rescan = O && !M && F;
    s.rescanVisible = O;
    s.calcAndScale = type.scaleFactors;
    s.readConfig = C && !M && type.readOut && F;
    s.connectedOnly = C;
    s.execute = C && F;
    s.axisAtRest = PC && !M && F;
    s.options = PC && !M && type.optionsMenus && F;
    s.firmwareUpdate = type.optionsMenus;
    s.sarolHelp = in.helpFileExists && C;
    s.downloadClone = PC && !M && type.cloneDownload && F;
    s.clDiagnostic = in.closedLoop && C && !M && type.closedLoopQuery && F;
    s.axisConnected = PC;
    s.axisWork = PC && F;
    s.closedLoopMenu = PC && type.closedLoopQuery && F;
    s.powerup = PC && type.powerUp && F;
    s.userVariables = PC && type.userVariables && F;
    s.speedModeButton = PC && !in.speedModeOpen && F;
    s.panelVisible = PC;
    // A type with windowOnEveryAxis shows the closed-loop items even when no axis is present or
    // nothing is connected.
    s.closedLoopVisible = (PC && in.closedLoop) || type.windowOnEveryAxis;
    s.closeButton = !M;
    s.aliveVisible = C && in.showAlive;
    s.axisSelector = C && in.axisCount > 1 && F;
    s.multiAxisGroup = C && in.axisCount > 1 && type.multiAxisCalculator;
    s.polling = PC;
    return s;
}
