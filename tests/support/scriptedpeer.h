#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A controller stand-in for link tests: it runs on its own thread, reads CR LF
// lines from the program and answers each as the test's script says, over TCP
// loopback or over a pseudo-terminal the program opens as its serial device.
class ScriptedPeer {
public:
    struct Answer {
        QByteArray bytes;    // sent as they are; empty: stay silent
        int delayMs = 0;     // wait before sending
        bool hangUp = false; // close the connection after sending
    };
    using Script = std::function<Answer(const QByteArray &line)>;

    enum class Kind { Tcp, Pty };
    explicit ScriptedPeer(Kind kind);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer &) = delete;
    ScriptedPeer &operator=(const ScriptedPeer &) = delete;

    void setScript(Script script);
    // Sends bytes at once, outside the script.
    void push(const QByteArray &bytes);
    // The interleaving check: every answer leaves ms later, and each line that
    // arrives while an answer is still owed, less than the program's reply
    // timeout after its question, is kept as interleaved. 0 switches it off.
    void holdAnswers(int ms);
    QList<QByteArray> interleaved() const;

    quint16 port() const { return tcpPort; }
    QString devicePath() const { return slavePath; }
    // Everything received so far, terminators included.
    QByteArray received() const;
    // Waits (bounded) until the received bytes end with the given tail.
    bool waitForTail(const QByteArray &tail, int timeoutMs) const;
    // True while an answer waits for its time to leave.
    bool answersPending() const;
    // True once the program closed its end.
    bool programHungUp() const { return peerClosed; }

private:
    // An answer waiting for its time to leave.
    struct Scheduled {
        qint64 dueMs;
        QByteArray bytes;
        bool hangUp;
    };

    void run();
    void acceptClient();
    void readFromClient();
    void answerLine(const QByteArray &line);
    void releaseDueAnswers();
    int msUntilNextAnswer() const;
    void hangUpClient();
    void closeClient();
    void flushOutbox();
    void wake();

    Kind kind;
    int listenFd = -1;
    int clientFd = -1;
    int slaveKeepFd = -1;
    int wakeFds[2] = {-1, -1};
    quint16 tcpPort = 0;
    QString slavePath;

    mutable std::mutex mutex;
    Script script;
    QByteArray inbox;
    QByteArray outbox;
    QByteArray everything;
    QElapsedTimer clock;
    std::deque<Scheduled> scheduled;
    int holdMs = 0;
    qint64 askedMs = 0;    // when the last answered line arrived
    qint64 answeredMs = 0; // when its answer leaves
    QList<QByteArray> interleavedLines;
    std::atomic<bool> stopping{false};
    std::atomic<bool> peerClosed{false};
    std::thread worker;
};
