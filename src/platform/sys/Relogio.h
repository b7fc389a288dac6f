#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

// The program's one clock. It answers the real clock; a test fixes it with relogio::Fixo so that what the program
// computes from today (default periods, due dates, stamps) is the same whatever day the test runs.
namespace relogio
{
QDate hoje();
QDateTime agora();    // local time
QTime hora();         // local time of day
QDateTime agoraUtc(); // the same instant in UTC

// Fixes the clock at one instant (local time) for its scope and puts back what was there before.
// The fixed clock does not tick: every read in the scope gives that instant.
class Fixo
{
public:
    explicit Fixo(const QDateTime &instante);
    // The day at noon, away from midnight.
    explicit Fixo(const QDate &dia);
    ~Fixo();
    Fixo(const Fixo &) = delete;
    Fixo &operator=(const Fixo &) = delete;

private:
    qint64 m_anterior;
};
} // namespace relogio
