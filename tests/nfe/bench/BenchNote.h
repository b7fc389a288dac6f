#pragma once

// The note both benchmarks work on: the reference sale with its four items repeated to thirty, about 50 KB.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

namespace bench
{
inline QByteArray notaDe30Itens()
{
    QFile f(QStringLiteral(VELQUOR_FIXTURE_DIR "/nfe/nfe-normal-400.xml"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray xml = f.readAll();
    const qsizetype from = xml.indexOf("<det ");
    const qsizetype to = xml.indexOf("<total>");
    QList<QByteArray> itens;
    for (qsizetype at = from; at >= 0 && at < to;)
    {
        const qsizetype end = xml.indexOf("</det>", at) + 6;
        QByteArray det = xml.mid(at, end - at);
        det.remove(0, det.indexOf('>') + 1);
        itens.append(det);
        at = xml.indexOf("<det ", end);
    }
    QByteArray dets;
    for (int i = 0; i < 30; ++i)
        dets += "<det nItem=\"" + QByteArray::number(i + 1) + "\">" + itens[i % itens.size()] + "\n";
    return xml.left(from) + dets + xml.mid(to);
}

// The middle of the rounds' figures: one slow or one lucky round does not move it.
inline double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace bench
