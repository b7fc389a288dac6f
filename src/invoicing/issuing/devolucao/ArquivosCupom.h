#pragma once

#include <QString>
#include <QStringList>

// The terminal files of one business date in a store's write folder, as the NFC-e entry reads them: the coupon file
// "Cupons_<yymmdd>_<nnn>.Log" and the coupon's NFC-e XML, both in the day folder "<yymmdd>". Names are matched
// whatever their letter case, and only names built of checked parts are looked for.
namespace cupomnfce
{
// Coupon files larger than this are not read.
constexpr qint64 TamanhoMaximo = 64ll * 1024 * 1024;

struct Cabecalho
{
    enum Situacao
    {
        Achado,
        SemArquivo, // no coupon file for the terminal and date (or a terminal or date that names none)
        SemCupom,   // the file holds no header line of that coupon
    } situacao = SemArquivo;
    QString linha;  // the coupon's header line
    QString chave;  // columns 37 to 80: the NFC-e access key
    QString sufixo; // columns 81 to 83: the XML name's part after the terminal
};

// A file of the folder whose name equals nome in any letter case; empty when none.
QString achaArquivo(const QString &pasta, const QString &nome);
// The day folder under the write folder (a closing "/" or "\" of the stored folder dropped).
QString pastaDoDia(const QString &gravacao, const QString &dia);

// The first header line "0000H" + cupom of the terminal's coupon file of the day. The terminal must be three
// digits and the day six.
Cabecalho buscaCupom(const QString &gravacao, const QString &dia, const QString &pdv, const QString &cupom);
// The header line among the file's lines.
Cabecalho buscaCabecalho(const QStringList &linhas, const QString &cupom);
// The coupon's NFC-e XML: key + "-" + terminal + suffix + ".xml"; empty when the key is not 44 digits or no such
// file exists.
QString arquivoXml(const QString &gravacao, const QString &dia, const QString &pdv, const Cabecalho &cab);
} // namespace cupomnfce
