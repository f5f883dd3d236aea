// The benchmark suites, each printing its rows of the one table.
#pragma once

class TBenchTable;
struct TBenchOptions;

void runOpenBench(const TBenchOptions& options, TBenchTable& table);
void runDragBench(const TBenchOptions& options, TBenchTable& table);
void runSaveBench(const TBenchOptions& options, TBenchTable& table);
void runGridBench(const TBenchOptions& options, TBenchTable& table);
void runMemoryBench(const TBenchOptions& options, TBenchTable& table);
void runLiveBench(const TBenchOptions& options, TBenchTable& table);

// Stops the run when a contender did not do the job it is timed for.
void expect(bool condition, const char* what);
