/*
 * Checks the shipped report templates for text that would be cut off when printed. Each .fr3 file
 * is parsed, its visible memo objects are visited band by band, and their text is measured with Qt
 * against the box left inside the margins. Findings are gathered in one list and reported together
 * at the end, so a single run names every cut found; only a template that cannot be opened or
 * parsed stops the test early.
 */
#include "platform/report/ReportTemplate.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace
{
// The trailing slash is needed because file names are appended directly to this path.
QString pastaModelos()
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../resources/Relatorios/");
}

// Measured as the engine lays the page out: 96 dots per inch, unhinted outlines.
QRectF medida(const report::TextStyle &s, double largura, const QString &texto)
{
    // One pixel is enough, as nothing is drawn and only the resolution matters: 3780 dots per
    // metre * 0.0254 = 96 dots per inch.
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    QPainter p(&device);
    p.setFont(s.font);
    // The height is practically unlimited, so the rectangle returned shows the height the text
    // needs at this width.
    return p.boundingRect(QRectF(0, 0, largura, 1e6), texto, s.textOption());
}

// True if at least one expression reads a field whose name begins with "descricao" in any case, so
// "DESCRICAO2" counts too.
bool leDescricao(const report::MemoObject &m)
{
    bool le = false;
    for (const auto &parte : m.content.parts())
        if (!parte.expr.isNull())
            parte.expr.forEachField([&](const QString &, const QString &campo)
                                    { le = le || campo.startsWith(QLatin1String("descricao"), Qt::CaseInsensitive); });
    return le;
}

// Every fixed text of every template fits its box; a product description on a data row, which may wrap onto a
// second line, grows the row instead of losing that line.
TEST(ModelosRelatorio, TextsFitTheirBoxes)
{
    const QStringList modelos = QDir(pastaModelos()).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    // Without a minimum, a wrong folder would give an empty list and the test would pass having
    // checked nothing.
    ASSERT_GT(modelos.size(), 80);
    QStringList cortes;
    for (const QString &nome : modelos)
    {
        QFile f(pastaModelos() + nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        QString erro;
        const auto modelo = report::parseTemplate(f.readAll(), pastaModelos(), &erro);
        ASSERT_TRUE(modelo) << nome.toStdString() << ": " << erro.toStdString();
        for (const auto &pagina : modelo->pages)
            for (const auto &banda : pagina->bands)
                for (const auto &objeto : banda->objects)
                {
                    if (objeto->type() != report::ReportObject::Type::Memo || !objeto->isVisible())
                        continue;
                    const auto &m = static_cast<const report::MemoObject &>(*objeto);
                    const report::TextStyle &s = *m.style;
                    const double largura = m.rect.width() - 2 * s.gapX;
                    const double altura = m.rect.height() - 2 * s.gapY;
                    const QString onde = nome + u' ' + m.name();
                    const bool fixo = std::all_of(m.content.parts().begin(), m.content.parts().end(),
                                                  [](const auto &parte) { return parte.expr.isNull(); });
                    QString texto = m.text();
                    // The pair must be replaced first: otherwise "\r\n" would turn into two line
                    // breaks and the text would measure a line too tall.
                    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
                    // Only fixed text can be measured as printed. A memo with an expression has no
                    // final text here, so the other branch tests two sample lines instead, and
                    // skips rows that can grow.
                    if (fixo && !texto.trimmed().isEmpty())
                    {
                        // a box a little lower than its font's line still shows the letters: a second line that
                        // does not fit is the cut
                        const QRectF r = medida(s, largura, texto);
                        const double linha = medida(s, 1e6, QStringLiteral("X")).height();
                        if (r.width() > largura + 0.5 || r.height() > qMax(altura, linha) + 0.5)
                            cortes << QStringLiteral("%1 \"%2\": %3x%4 in %5x%6")
                                          .arg(onde, texto)
                                          .arg(r.width(), 0, 'f', 1)
                                          .arg(r.height(), 0, 'f', 1)
                                          .arg(largura, 0, 'f', 1)
                                          .arg(altura, 0, 'f', 1);
                    }
                    else if (banda->kind == report::BandKind::MasterData && s.wordWrap && leDescricao(m) &&
                             !(m.stretch && banda->stretched) &&
                             medida(s, largura, QStringLiteral("X\nX")).height() > altura + 0.5)
                        cortes << onde + QStringLiteral(": a description's second line is cut");
                }
    }
    EXPECT_TRUE(cortes.isEmpty()) << cortes.join(u'\n').toStdString();
}
} // namespace
