#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A running smcsim for end-to-end tests: started with the given options, told
// apart by the TCP port and pty path it prints, stopped when the object goes.
class SimProcess {
public:
    explicit SimProcess(const QStringList &arguments = {});
    ~SimProcess();
    SimProcess(const SimProcess &) = delete;
    SimProcess &operator=(const SimProcess &) = delete;

    bool started() const { return tcpPort != 0; }
    quint16 port() const { return tcpPort; }
    QString ptyPath() const { return pty; }

    // Link settings pointing at this simulator.
    void useTcp() const;
    void usePty() const;
    // Over TCP: the transport opened and the link marked connected, as after a
    // scan; false when the simulator did not start or could not be reached.
    bool openLink() const;
    // What a simulator started with "--hold-answers" reported as interleaved so far.
    QStringList interleavings();

private:
    QProcess process;
    QStringList reported;
    quint16 tcpPort = 0;
    QString pty;
};

// The directory of the shipped data files (controller list, command tables).
QString SourceDataDir();
