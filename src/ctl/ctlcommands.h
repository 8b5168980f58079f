#pragma once

struct CtlOptions;
class CtlReport;
class InterruptWatch;

// What every command works with. The link is connected when a command starts.
struct CtlContext {
    const CtlOptions &options;
    CtlReport &report;
    InterruptWatch &interrupt;
};

// Each returns the exit code; what it found is in the report.
int RunScan(CtlContext &context);
int RunSend(CtlContext &context);
int RunBackup(CtlContext &context);
int RunRestore(CtlContext &context);
int RunExport(CtlContext &context);
int RunDownload(CtlContext &context);
int RunList(CtlContext &context);
