// Time to the first painted window and resident memory at that moment, for
// TarvexTerm started in a prepared directory and for a bare Qt widgets program,
// both under the offscreen platform. Prints both and their ratios; the runs
// alternate so that a change in machine load touches both alike.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// An odd count, so the median index 31/2 = 15 picks the single middle sample.
constexpr int Rounds = 31;
// Applies to each run's wait for the process to end; the probe ends it at first paint.
constexpr int TimeoutMs = 30000;

// One run: seconds from start to exit, and resident memory in megabytes.
struct Sample {
    double seconds = 0;
    double megabytes = 0;
};

// samples grows by one entry per successful run across all rounds.
struct Subject {
    const char *name;
    QString program;
    QString workingDirectory;
    std::vector<Sample> samples;
};

// Copies recursively, hidden entries included, and stops at the first directory or file that fails
// to copy.
bool copyTree(const QString &from, const QString &to) {
    QDir().mkpath(to);
    const QDir source(from);
    for (const QFileInfo &entry :
         source.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString target = to + '/' + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.filePath(), target)
                          : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

bool measure(Subject &subject, const QString &reportPath) {
    // Removing the old report first keeps a previous run's file from being read as this run's
    // result.
    QFile::remove(reportPath);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // The probe is preloaded into the child and told where to write its report.
    env.insert("LD_PRELOAD", STARTUP_PROBE_PATH);
    env.insert("STARTUP_PROBE_REPORT", reportPath);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(subject.workingDirectory);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(subject.program, {});
    // A run that does not end in time is killed and waited for, so no child outlives the
    // measurement.
    if (!process.waitForFinished(TimeoutMs)) {
        process.kill();
        process.waitForFinished();
        std::fprintf(stderr, "%s did not show a window in time\n", subject.name);
        return false;
    }
    // The time includes process start, since the timer began before start().
    const double seconds = clock.nsecsElapsed() / 1e9;
    QFile report(reportPath);
    // No report means the process exited on its own before a window was painted.
    if (!report.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s ended without showing a window\n", subject.name);
        return false;
    }
    // The report holds kilobytes, so dividing by 1024 gives megabytes: "51200" becomes 50.0.
    subject.samples.push_back({seconds, report.readAll().trimmed().toDouble() / 1024.0});
    return true;
}

// Takes a member pointer to pick the field, sorts a copy and returns values[size/2]; main calls it
// only after every round succeeded, so samples are never empty.
template <typename Field> double median(const std::vector<Sample> &samples, Field field) {
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(s.*field);
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    // The scratch directory is removed when scratch goes out of scope; TarvexTerm runs in the
    // copied data directory, the bare program in the scratch root.
    QTemporaryDir scratch;
    const QString baseDir = scratch.filePath("base");
    if (!scratch.isValid() || !copyTree(TARVEX_DATA_DIR, baseDir)) {
        std::fprintf(stderr, "cannot prepare a start directory\n");
        return 1;
    }
    Subject program{"tarvexterm", TARVEXTERM_PATH, baseDir, {}};
    Subject bare{"bare Qt widgets program", BARE_WINDOW_PATH, scratch.path(), {}};
    const QString report = scratch.filePath("report");

    for (int round = 0; round < Rounds; ++round) {
        // Each round measures both subjects back to back, and any failed run ends the program with
        // 1.
        if (!measure(program, report) || !measure(bare, report))
            return 1;
    }
    for (const Subject *s : {&program, &bare})
        std::printf("%-24s first window %.3f s, %.1f MB resident (median of %d)\n", s->name,
                    median(s->samples, &Sample::seconds), median(s->samples, &Sample::megabytes),
                    Rounds);
    std::printf("time ratio   %.2f (goal at most 1.3)\n",
                median(program.samples, &Sample::seconds) / median(bare.samples, &Sample::seconds));
    std::printf("memory ratio %.2f (goal at most 1.3)\n",
                median(program.samples, &Sample::megabytes) /
                    median(bare.samples, &Sample::megabytes));
    return 0;
}
