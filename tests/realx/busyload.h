#pragma once

#include <QProcess>
#include <memory>
#include <vector>

// Processes that keep the processors busy, as a build beside the program
// does, for as long as the object lives.
class BusyLoad {
public:
    explicit BusyLoad(int processes);
    ~BusyLoad();
    BusyLoad(const BusyLoad &) = delete;
    BusyLoad &operator=(const BusyLoad &) = delete;

    // All of them started and still spinning.
    bool running() const;

private:
    std::vector<std::unique_ptr<QProcess>> spinners;
};
