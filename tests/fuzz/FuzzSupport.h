#pragma once
// What every fuzz target shares: one prepared process (the program's application object on the
// offscreen platform, numbers with '.', message boxes answered as if closed, a working folder of
// its own standing in for the user's data folder, the source tree's data as the factory copies),
// and the placing of an input as the file a reader opens.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <functional>

// Once per process; every helper below calls it.
void PrepareFuzzProcess();

// The input's bytes.
QByteArray FuzzBytes(const uint8_t* data, size_t size);

// Writes the input as the file at Path (relative to the working folder), creating its folder and
// removing the damaged copies an earlier input left beside it. Returns Path.
QString PlaceFuzzFile(const QString& path, const QByteArray& bytes);
// Writes a fixture file the target needs beside the input (not removed between inputs).
void PlaceFixtureFile(const QString& path, const QByteArray& bytes);
// A factory file of the source tree's data folder, by its path relative to that folder.
QByteArray FactoryFileBytes(const QString& path);

// Runs Read as the program runs a reader inside one event: the program's error exception is
// the reader's refusal, shown to the user, and ends the operation; anything else escapes and is
// a fault.
void RunReader(const std::function<void()>& read);

// Ends the run with a message naming the broken promise, so that the fuzzer keeps the input.
[[noreturn]] void FuzzFault(const char* what);
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            FuzzFault(#condition);                                                                 \
    } while (false)

struct ChartState;
// The English "Main" texts the tables and reports name points with, read once.
void PrepareEnglishTexts();
// One computed natal chart (Kyiv, 15 June 1980), the same for every input: what the rule files,
// part formulas and element files are evaluated on.
const ChartState& FuzzChart();
