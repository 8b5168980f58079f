#include "mainwin/controlstate.h"

ControlStates ComputeControlStates(const ControlInputs &in) {
    const bool P = in.axisPresent, C = in.connected, O = in.linkOpen, M = in.moving;
    const bool orvan = in.controllerType == "orvan";
    const bool nt = in.controllerType == "tarvex-nt";
    const bool tx = in.controllerType.contains("tarvex");
    const bool PC = P && C;

    ControlStates s{};
    s.port = !O;
    s.connect = !O && (!in.noSerialDevice || in.useTcp);
    s.connectVisible = !O;
    s.disconnect = O;
    s.disconnectVisible = O;
    s.disconnectButton = O && !M;
    s.rescan = O && !M;
    s.rescanVisible = O;
    s.calcAndScale = !orvan;
    s.readConfig = C && !M && !orvan;
    s.connectedOnly = C;
    s.axisAtRest = PC && !M;
    s.options = PC && !M && tx;
    s.firmwareUpdate = tx;
    s.sarolHelp = in.helpFileExists && C;
    s.downloadClone = PC && !M && !orvan;
    s.clDiagnostic = in.closedLoop && C && !M && nt;
    s.axisConnected = PC;
    s.closedLoopMenu = PC && nt;
    s.powerup = PC && !orvan;
    s.userVariables = PC && tx;
    s.speedModeButton = PC && !in.speedModeOpen;
    s.panelVisible = PC;
    s.closedLoopVisible = (PC && in.closedLoop) || orvan;
    s.closeButton = !M;
    s.aliveVisible = C && in.showAlive;
    s.axisSelector = C && in.axisCount > 1;
    s.multiAxisGroup = C && in.axisCount > 1 && !orvan;
    s.polling = PC;
    return s;
}
