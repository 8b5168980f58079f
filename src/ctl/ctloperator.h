#pragma once

class QEventLoop;

// The operator's answer to a pause or a random move of a command list: a line
// on standard input. Events go on while it waits, so Ctrl+C still stops the list.
class OperatorInput {
public:
    // False at the end of the input (or when it cannot be read), and when quit()
    // ended the wait.
    bool waitForLine();
    void quit();

private:
    // Reads what is there without blocking; true once a whole line came.
    bool readAvailable();

    bool atEnd = false;
    QEventLoop *waiting = nullptr;
};
