#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// What the window system on this machine offers, asked only for the platform the
// program would use: opening an X connection costs a round trip, the others a look
// at the file system.
struct WindowSystemProbes {
    std::function<bool(const QString &display)> xDisplayOpens;
    std::function<bool(const QProcessEnvironment &)> waylandCompositorAnswers;
    std::function<bool(const QString &platform)> platformPluginInstalled;
};

// Why no window can be shown, in one line, or nothing when the platform Qt would
// choose (its "-platform" option, QT_QPA_PLATFORM, or its default: X, or Wayland in a
// Wayland session) can be used. Qt itself would end with an abort and a text that
// blames the installation. Platforms other than X and Wayland (offscreen, vnc, ...)
// are left to Qt.
std::optional<QString> DisplayProblem(const QStringList &arguments,
                                      const QProcessEnvironment &environment,
                                      const WindowSystemProbes &probes);
