#pragma once

#include <QByteArray>
#include <random>

// One to four random edits of a terminal file: a byte changed or set to one of `especiais`, a cut, a repeated piece,
// the end dropped.
inline QByteArray muta(std::mt19937 &rng, QByteArray b, const QByteArray &especiais)
{
    const int n = 1 + int(rng() % 4);
    for (int k = 0; k < n && !b.isEmpty(); ++k)
    {
        const int p = int(rng() % b.size());
        switch (rng() % 5)
        {
        case 0:
            b[p] = char(rng() % 256);
            break;
        case 1:
            b[p] = especiais[int(rng() % especiais.size())];
            break;
        case 2:
            b.remove(p, int(rng() % 120));
            break;
        case 3:
            b.insert(p, b.mid(int(rng() % b.size()), int(rng() % 200)));
            break;
        default:
            b.truncate(p);
        }
    }
    return b;
}
