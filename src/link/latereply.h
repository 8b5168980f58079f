#pragma once

#include <QObject>
#include <QString>

// A reply that came after its question's timeout: the link read it while it
// proved where the replies stand, and gave it to no other question.
struct LateReply {
    QString question;     // the oldest question then unanswered, as sent ("1 gnv")
    int afterMs = 0;      // from that question to the reading of the reply
    bool waited = false;  // the reply was waiting when read: it came at most afterMs after
    int timeoutMs = 0;    // the reply timeout the question had
    int newTimeoutMs = 0; // the reply timeout from now on
};

// The words the window's history and tarvexctl's standard error and JSON give
// the first late reply of a connection. They hold no comma: the history writes
// commas as points.
QString LateReplyNote(const LateReply &late);

// Says the first late reply of each connection, once.
class LateReplies : public QObject {
    Q_OBJECT
public:
    static LateReplies &notifier();

signals:
    void firstOfConnection(const LateReply &late);
};
