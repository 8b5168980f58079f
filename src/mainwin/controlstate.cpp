#include "mainwin/controlstate.h"

ControlStates ComputeControlStates(const ControlInputs &in) {
    const bool P = in.axisPresent, C = in.connected, O = in.linkOpen, M = in.moving;
    const bool orvan = in.controllerType == "orvan";
    const bool nt = in.controllerType == "tarvex-nt";
    const bool tx = in.controllerType.contains("tarvex");
    const bool PC = P && C;
    const bool F = !in.linkHeld; // work may start

    ControlStates s{};
    s.port = !O && F;
    s.connect = !O && (!in.noSerialDevice || in.useTcp) && F;
    s.connectVisible = !O;
    s.disconnect = O && F;
    s.disconnectVisible = O;
    s.disconnectButton = O && !M && F;
    s.rescan = O && !M && F;
    s.rescanVisible = O;
    s.calcAndScale = !orvan;
    s.readConfig = C && !M && !orvan && F;
    s.connectedOnly = C;
    s.execute = C && F;
    s.axisAtRest = PC && !M && F;
    s.options = PC && !M && tx && F;
    s.firmwareUpdate = tx;
    s.sarolHelp = in.helpFileExists && C;
    s.downloadClone = PC && !M && !orvan && F;
    s.clDiagnostic = in.closedLoop && C && !M && nt && F;
    s.axisConnected = PC;
    s.axisWork = PC && F;
    s.closedLoopMenu = PC && nt && F;
    s.powerup = PC && !orvan && F;
    s.userVariables = PC && tx && F;
    s.speedModeButton = PC && !in.speedModeOpen && F;
    s.panelVisible = PC;
    s.closedLoopVisible = (PC && in.closedLoop) || orvan;
    s.closeButton = !M;
    s.aliveVisible = C && in.showAlive;
    s.axisSelector = C && in.axisCount > 1 && F;
    s.multiAxisGroup = C && in.axisCount > 1 && !orvan;
    s.polling = PC;
    return s;
}
