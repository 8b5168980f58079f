#include "testprogram.h"

#include <QByteArray>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

// Filled by the test files' statics before main runs.
std::map<QByteArray, testprogram::RunClass> &Classes() {
    static std::map<QByteArray, testprogram::RunClass> classes;
    return classes;
}

// tst_panel.cpp is "panel".
QByteArray NameOfFile(const char *file) {
    QByteArray name = QFileInfo(QString::fromLocal8Bit(file)).completeBaseName().toLocal8Bit();
    return name.startsWith("tst_") ? name.mid(4) : name;
}

int Usage(const char *program) {
    std::fprintf(stderr, "usage: %s NAME [Qt Test arguments]\nNAME is one of:", program);
    for (const auto &entry : Classes())
        std::fprintf(stderr, " %s", entry.first.constData());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

bool testprogram::Register(const char *file, RunClass run) {
    const QByteArray name = NameOfFile(file);
    if (!Classes().emplace(name, run).second) {
        // Two files of one name would make a ctest run whichever came first.
        std::fprintf(stderr, "two test classes are named %s\n", name.constData());
        std::abort();
    }
    return true;
}

int main(int argc, char *argv[]) {
    if (argc < 2)
        return Usage(argv[0]);
    const auto found = Classes().find(argv[1]);
    if (found == Classes().end())
        return Usage(argv[0]);
    // Qt Test sees the program's name and the arguments after the class.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
