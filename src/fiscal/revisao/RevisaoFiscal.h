#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>

struct _xmlNode;

// The per-barcode exchange with the outside fiscal-revision services: the barcode's form, the request addresses
// and the reading of either answer into the query windows' result fields. No window, no database.
namespace revisao
{
inline const QString Fgf = QStringLiteral("FGF");
inline const QString FiscalMais = QStringLiteral("Fiscal Mais");

// The settings row of the integration in use, each text trimmed.
struct Configuracao
{
    QString integrador;
    QString url;
    QString idCliente = {};
    QString token = {};
    QString cnpj = {}; // id_reservado1 of the "Fiscal Mais" row
};

// Fixed point with four decimals from a typed or received number ("26,5", "26.5", "1.234,5"); none gives 0.
int64_t quatroCasas(const QString &texto);
// A four-decimal fixed point as text: decimal comma, no trailing zeros ("0,9", "26", "-1,25").
QString escreve(int64_t raw);
// The text of the element reached from `no` through the child elements named in order; empty when one is missing.
QString textoNoCaminho(_xmlNode *no, std::initializer_list<const char *> caminho);

// The origin descriptions, indexed by the origin code 0 to 8.
const QStringList &origens();

// Digits only, leading zeros dropped, padded to 14 and the first "0" dropped: 13 digits, or 14 not starting with 0.
QString formaEan(const QString &codigo);

// rate - rate x reduction / 100 with four decimals (ties to even), written with the decimal comma.
QString aliquotaEfetiva(const QString &aliquota, const QString &reducao);

// The request address of the integration in use; empty for an integration that is neither service. Every value
// travels percent-encoded; exactly one "/" joins the address and the "Fiscal Mais" path.
QString enderecoConsulta(const Configuracao &c, const QString &ean);

// Accents dropped, every other character beyond 7-bit ASCII written "?".
QString paraAscii(const QString &texto);

enum class Leitura
{
    Aceita,
    ProdutoNaoEncontrado,   // "FGF" without a barcode in the answer
    SemComunicacao,         // "Fiscal Mais" answer unreadable or not "sucesso"
    NaoEncontradoNaRevisao, // "Fiscal Mais" with no item found
    Ilegivel,               // "FGF" document that cannot be loaded
};

// The result fields in the order the answer fills them (object name of the field, value).
using Campos = QList<QPair<QString, QString>>;

struct Resposta
{
    Leitura leitura = Leitura::Ilegivel;
    Campos campos;
};

// An "FGF" XML answer (already reduced to ASCII); no network, no DTD, no entities.
Resposta leFgf(const QByteArray &xml);
// A "Fiscal Mais" JSON answer.
Resposta leFiscalMais(const QByteArray &json);

// The CEST rule: "0" or fewer than 5 characters become a single blank.
QString cest(const QString &valor);
} // namespace revisao
