#pragma once

#include "link/exchange.h"
#include "linkfixture.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <memory>
#include <mutex>
#include <utility>

// A controller on a scripted TCP peer that answers each command word (the last
// word of a line) from a list of replies: one per call, the last one repeated.
// Words without replies stay unanswered, as an unknown command would.
class FakeController {
public:
    FakeController() {
        peer->setScript([this](const QByteArray &line) {
            std::lock_guard lock(mutex);
            const QByteArray word = line.split(' ').last();
            if (word == hangUpWord)
                return ScriptedPeer::Answer{{}, 0, true};
            if (word == "nidentify" && !silent && !replies.contains(word))
                return ScriptedPeer::Answer{QByteArray(Identity) + "\r\n"};
            QList<QByteArray> &queue = replies[word];
            if (silent || queue.isEmpty())
                return ScriptedPeer::Answer{};
            const QByteArray reply = queue.size() > 1 ? queue.takeFirst() : queue.first();
            const int delayMs = word == lateWord ? std::exchange(lateMs, 0) : 0;
            return ScriptedPeer::Answer{reply + "\r\n", delayMs};
        });
    }

    void answer(const QByteArray &word, const QList<QByteArray> &lines) {
        std::lock_guard lock(mutex);
        replies[word] = lines;
    }
    // The next question with this word is answered this much late.
    void answerLate(const QByteArray &word, int delayMs) {
        std::lock_guard lock(mutex);
        lateWord = word;
        lateMs = delayMs;
    }
    // The connection closes when a question with this word arrives.
    void hangUpOn(const QByteArray &word) {
        std::lock_guard lock(mutex);
        hangUpWord = word;
    }
    // From now on no question is answered.
    void fallSilent() {
        std::lock_guard lock(mutex);
        silent = true;
    }
    // Connected as a scan leaves the link: axis 1 present, its identity known,
    // so that the link can prove where a late or missing reply leaves it.
    bool connect() { return ConnectScanned(*peer, 1, Identity); }

    // The lines received so far, without their terminators, and without the
    // identify questions the link asks of axis 1 to prove where replies stand
    // (the windows ask with a leading blank).
    QStringList lines() const {
        QStringList all = QString::fromLatin1(peer->received()).split("\r\n");
        all.removeAll(QString());
        all.removeAll("1 nidentify");
        return all;
    }
    // The lines received once everything the program sent so far has arrived: a
    // marker line of its own goes out last and is waited for (lines that await no
    // reply may still be on their way otherwise).
    QStringList settledLines() {
        const QString marker = MarkerPrefix + QString::number(++markers);
        Send(marker, {}, 0);
        if (!peer->waitForTail(marker.toLatin1() + "\r\n", 5000))
            return {"marker lost"};
        QStringList all = lines();
        all.removeIf([](const QString &line) { return line.startsWith(MarkerPrefix); });
        return all;
    }
    // What the lines since the last call were.
    QStringList newLines() {
        const QStringList all = settledLines();
        const QStringList fresh = all.mid(seen);
        seen = all.size();
        return fresh;
    }

private:
    std::unique_ptr<ScriptedPeer> peer = std::make_unique<ScriptedPeer>(ScriptedPeer::Kind::Tcp);
    std::mutex mutex;
    QMap<QByteArray, QList<QByteArray>> replies;
    QByteArray lateWord;
    int lateMs = 0;
    QByteArray hangUpWord;
    bool silent = false;
    qsizetype seen = 0;
    int markers = 0;
    static constexpr char MarkerPrefix[] = "settled-";
    static constexpr char Identity[] = "Tarvex2 2.14";
};
