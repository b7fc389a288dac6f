#pragma once

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <vector>

// A benchmark's floor: what PostgreSQL itself takes for the same rows, measured in the same run as the program.
namespace piso
{
// Runs an SQL script on a database of the test server through psql (ON_ERROR_STOP) and answers the seconds it
// took, psql's start included; negative, with psql's error on stderr, when it fails.
double psql(const QString &database, const QString &script);

// The process's resident memory in kB: "VmRSS:" now, "VmHWM:" its peak since zeraPico (-1 when unknown).
qint64 memoriaKb(const char *campo);
// Resets the peak of resident memory to what the process holds now.
void zeraPico();

// The middle of a benchmark's timings (the upper middle of an even count).
inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace piso
