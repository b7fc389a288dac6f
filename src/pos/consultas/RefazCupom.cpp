/*
 * Rewrites a coupon file so that its card lines carry the payments found in each coupon's XML.
 * refazCupom copies the lines one by one to a temporary file; at a card line it finds the XML by
 * the key of the last header, reads its text and lets linhasCartoes turn that into tender lines. A
 * failure returns before the rename, with concluido still false, so the coupon file keeps its
 * content.
 */
#include "pos/consultas/RefazCupom.h"

#include "core/FuncoesGerais.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/sys/CodePage.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/XmlNfce.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace consultas
{
namespace
{
const QString Avise = QStringLiteral("Avise ao Suporte ou tente mais tarde, por gentileza");

// Compares the 13 characters from index 8, just after a prefix as long as the 9998F005 written by
// linhaCartao. Both names are exactly 13 characters long, so they match without padding.
bool linhaDeCartao(const QString &linha)
{
    const QString d = linha.mid(8, 13);
    return d == u"MULTIPLOS TEF" || d == u"TICKET CARTAO";
}

// The coupon's XML: authorised, in contingency, or under the contingency key (emission type "9"). The key the
// terminal gives a contingency note has its own check digit; the name with the coupon's digit is looked for too.
QString achaXml(const QString &pasta, const QString &chave, const QString &pdv)
{
    // Only the character at index 34 changes here, so the last digit is still that of the original
    // key. The next line recomputes it over the first 43.
    const QString contingencia = chave.left(34) + u'9' + chave.mid(35);
    const QString comDigito = contingencia.left(43) + QString::number(fiscal::digitoModulo11(contingencia.left(43)));
    // The order is the preference, and the first name found wins.
    for (const QString &nome : {chave + u'-' + pdv + QStringLiteral("-OK.Xml"), chave + u'-' + pdv + QStringLiteral("-CT.Xml"),
                                comDigito + u'-' + pdv + QStringLiteral("-CT.Xml"),
                                contingencia + u'-' + pdv + QStringLiteral("-CT.Xml")})
        if (carga::existe(pasta, nome))
            return carga::achaArquivo(pasta, nome);
    return {};
}
} // namespace

// The network is cut or padded to 17 characters, so the value starts at index 25 whatever the
// name's length. Spaces fill the rest up to 103.
QString linhaCartao(const QString &rede, const QString &valor)
{
    return (QStringLiteral("9998F005") + rede.left(17).leftJustified(17) + TFuncGerais::So_Numerosv(valor))
        .leftJustified(103);
}

// From "Rede: ABC|NSU:1|Valor : 10,00|" it takes the network ABC, up to "|NSU", and the value
// 10,00, up to the next bar. A part lacking either mark, a network name or digits in the value
// gives no line and does not count towards the limit.
QStringList linhasCartoes(const QString &texto)
{
    QStringList out;
    const QString Rede = QStringLiteral("Rede:");
    qsizetype p = texto.indexOf(Rede);
    while (p >= 0 && out.size() < 101)
    {
        const qsizetype proxima = texto.indexOf(Rede, p + Rede.size());
        // each payment read inside its own part of the text, up to the next "Rede:"
        const QString parte = texto.mid(p + Rede.size(), proxima < 0 ? -1 : proxima - p - Rede.size());
        // Moves on before the checks below, since their continue would otherwise repeat the same
        // part forever.
        p = proxima;
        const qsizetype nsu = parte.indexOf(QLatin1String("|NSU"));
        const qsizetype valor = parte.indexOf(QLatin1String("Valor :"));
        if (nsu < 0 || valor < 0)
            continue;
        const QString rede = parte.left(nsu).trimmed();
        const QString v = parte.mid(valor + 7).section(u'|', 0, 0).trimmed();
        if (rede.isEmpty() || TFuncGerais::So_Numerosv(v).isEmpty())
            continue;
        out << linhaCartao(rede, v);
    }
    return out;
}

Refeito refazCupom(const QString &arquivo, const QString &pastaDia, const QString &pdv)
{
    Refeito r;
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly) || origem.size() > recepcao::TamanhoMaximo)
    {
        r.mensagens << QStringLiteral("Não foi Possível Abrir o Arquivo ") + arquivo + QStringLiteral(" (em uso pelo PDV?)");
        return r;
    }
    const QByteArray bytes = origem.readAll();
    origem.close();
    // The mark at the start decides the output too: with it the new file gets the mark and UTF-8,
    // without it Windows-1252.
    const bool utf8 = bytes.startsWith("\xEF\xBB\xBF");
    // lines end as the terminal ended them
    const QByteArray fim = bytes.contains("\r\n") || !bytes.contains('\n') ? QByteArray("\r\n") : QByteArray("\n");
    const QStringList linhas = recepcao::linhasDe(bytes);

    // Only the last extension is replaced, so A.B.txt gives A.B.Tmp. A leftover from an earlier
    // run is removed first.
    const QString tmp = QFileInfo(arquivo).path() + u'/' + QFileInfo(arquivo).completeBaseName() + QStringLiteral(".Tmp");
    QFile::remove(tmp);
    QFile novo(tmp);
    bool aberto = false;
    // Opens the temporary file at the first line written, so input without lines creates no file.
    // A short write counts as a failure.
    auto grava = [&](const QString &linha)
    {
        if (!aberto)
        {
            if (!novo.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            aberto = true;
            if (utf8 && novo.write("\xEF\xBB\xBF") != 3)
                return false;
        }
        const QByteArray b = (utf8 ? linha.toUtf8() : codepage::encode(linha, CodePage::Windows1252)) + fim;
        return novo.write(b) == b.size();
    };
    auto falhaGravacao = [&]
    {
        r.mensagens << QStringLiteral("Problemas ao Gravar o Novo Cupom") << Avise;
        return r;
    };

    QString chave;
    QString substituida; // the key whose card lines were already replaced by its payments
    for (const QString &l : linhas)
    {
        if (l.startsWith(QLatin1String("ERR")))
        {
            r.mensagens << QStringLiteral("Problemas ao Tentar Refazer o Cupom") << Avise;
            return r;
        }
        // The 44 characters from index 36 are the coupon's key, which holds for the lines after it
        // until the next header.
        if (l.startsWith(QLatin1String("0000H")))
            chave = l.mid(36, 44);
        if (!linhaDeCartao(l))
        {
            if (!grava(l))
                return falhaGravacao();
            continue;
        }
        // the coupon's payments are written once: a further card line of the same coupon would double them
        if (!chave.isEmpty() && chave == substituida)
            continue;
        const QString xml = achaXml(pastaDia, chave, pdv);
        if (xml.isEmpty())
        {
            r.mensagens << QStringLiteral("Não Achei o XML Chave ") + chave << Avise;
            return r;
        }
        QString erro;
        const auto texto = recepcao::infCplArquivo(xml, &erro);
        if (!texto)
        {
            r.mensagens << QStringLiteral("Problemas ao Tentar Refazer o Cupom") + QStringLiteral(": XML ") +
                               QFileInfo(xml).fileName() + QStringLiteral(" ilegível")
                        << Avise;
            return r;
        }
        const QStringList cartoes = linhasCartoes(*texto);
        // Without a readable payment the card line is copied unchanged. substituida is not set, so
        // a further card line of the coupon is kept in the same way and not dropped.
        if (cartoes.isEmpty())
        {
            if (!grava(l))
                return falhaGravacao();
            continue;
        }
        for (const QString &c : cartoes)
            if (!grava(c))
                return falhaGravacao();
        substituida = chave;
    }
    // Nothing was written, so there is nothing to rename: the result has concluido false and no
    // message.
    if (!aberto)
        return r;
    // Buffered data may fail to reach the disk only at this point, so it is checked before the new
    // file replaces the old.
    if (!novo.flush())
        return falhaGravacao();
    novo.close();
    // the new file takes the coupon file's place in one step: the old one is never deleted first
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(tmp).toStdString(), QFile::encodeName(arquivo).toStdString(), ec);
    if (ec)
        return falhaGravacao();
    r.concluido = true;
    return r;
}
} // namespace consultas
