/*
 * Holds the shared conversions behind the run's tables: cutting texts to field widths, turning
 * classifications into fixed codes, money arithmetic and the check of a participant's document.
 * TabelaSped::acrescenta calls the cortaCampos specializations before it indexes a row, so a
 * product is found by its code as already cut.
 */
#include "sped/execucao/comum/RegistrosSped.h"

#include "platform/fiscal/Documentos.h"
#include "platform/sys/BrFormat.h"

namespace sped::geracao
{
namespace
{
void corta(QString &texto, int tamanho)
{
    if (texto.size() > tamanho)
        texto.truncate(tamanho);
}

// Gathers the digits wherever they stand in the text and converts the first nine, which always fit
// an int. A sign is dropped and a text without digits gives 0, so callers need to check only the
// upper bound.
int indice(const QString &texto)
{
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    bool ok = false;
    const int n = digitos.left(9).toInt(&ok);
    return ok ? n : 0;
}
} // namespace

// The key cod_part is left at its full length.
template <> void TabelaParticipantes::cortaCampos(Participante &p)
{
    corta(p.nome, 45);
    corta(p.cnpj, 14);
    corta(p.cpf, 11);
    corta(p.ie, 14);
    corta(p.cod_mun, 7);
    corta(p.end, 45);
    corta(p.num, 5);
    corta(p.complemento, 40);
    corta(p.bairro, 40);
}

template <> void TabelaProdutos::cortaCampos(ProdutoSped &p)
{
    corta(p.cod_item, 14);
    corta(p.descr_item, 50);
    corta(p.cod_barra, 14);
    corta(p.unid_inv, 6);
    corta(p.tipo_item, 2);
    corta(p.cod_ncm, 8);
    corta(p.cod_gen, 2);
    corta(p.aliq_icms, 6);
    corta(p.cest, 7);
    corta(p.cstpis, 2);
    corta(p.cst, 2);
    corta(p.cred_icms, 1);
    corta(p.redbc, 7);
    corta(p.codigo, 14);
}

QString tipoItem(const QString &classificacao)
{
    static const char *const tipos[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "99"};
    const int i = indice(classificacao);
    return QString::fromLatin1(tipos[i > 11 ? 0 : i]);
}

QString cstPisCofins(const QString &classe)
{
    // The list skips "05", so from index 4 on the position no longer follows the code: 4 gives
    // "06", and 5, also the fallback, gives "07".
    static const char *const csts[] = {"01", "02", "03", "04", "06", "07", "08", "09", "49", "99"};
    const int i = indice(classe);
    return QString::fromLatin1(csts[i > 9 ? 5 : i]);
}

QString nomeRegime(int regime)
{
    static const char *const nomes[] = {"0", "1-Simples", "2-Lucro Presumido", "3-Lucro Real"};
    return regime >= 0 && regime <= 3 ? QString::fromUtf8(nomes[regime]) : QString();
}

QString textoCurto(Money valor) { return br::formatFloat(QStringLiteral("0.####"), valor); }

Money corta(Money valor, int decimais)
{
    // Raw values carry four decimals: for 2 decimals the step is 100, so 12.3456 (raw 123456)
    // becomes 12.34. Integer division drops towards zero, hence -12.3456 gives -12.34.
    int64_t passo = 1;
    for (int i = decimais; i < 4; ++i)
        passo *= 10;
    return Money::fromRaw(valor.raw() / passo * passo);
}
Money valorDoDocumento(Money base, Money aliquota)
{
    // raw * raw is in 1e-8 units, the percent two places more: 1e-10, to cents (1e-8) rounded once
    const __int128 p = __int128(base.raw()) * aliquota.raw();
    // For 10.00 at 1.65 the product is 100000 * 16500 = 1650000000: quotient 16, remainder exactly
    // half, so 17 cents, returned as raw 1700.
    const __int128 d = 100000000;
    __int128 q = p / d;
    const __int128 r = p % d;
    if ((r < 0 ? -r : r) * 2 >= d)
        q += p < 0 ? -1 : 1;
    return Money::fromRaw(int64_t(q) * 100);
}

QList<UnidadeSped> unidadesUsadas(const QList<QString> &usadas)
{
    QList<UnidadeSped> r;
    for (const UnidadeSped &u : {UnidadeSped{QStringLiteral("UN"), QStringLiteral("Unidade")},
                                 UnidadeSped{QStringLiteral("KG"), QStringLiteral("QuiloGrama")}})
        if (usadas.contains(u.unid))
            r.append(u);
    return r;
}
bool documentoDoParticipante(Participante &p, const QString &chave, bool cpf)
{
    // Cleared first, so a refused key leaves no earlier number behind.
    p.cnpj.clear();
    p.cpf.clear();
    const bool ehCnpj = chave.size() == 14 && fiscal::isCNPJ(chave);
    const bool ehCpf = (chave.size() == 11 || (chave.size() == 14 && chave.startsWith(QLatin1String("000")))) &&
                       fiscal::isCPF(chave.right(11));
    // Only a 14-character key can pass both checks; `cpf` settles that case alone, and a key valid
    // just as CPF is taken whatever the flag says.
    if (ehCpf && (cpf || !ehCnpj))
        p.cpf = chave.right(11);
    else if (ehCnpj)
        p.cnpj = chave;
    return ehCnpj || ehCpf;
}

QString participanteInvalido(const QString &chave, const QString &nome)
{
    return QStringLiteral("Cadastro fornecedores/clientes: o CNPJ/CPF %1 do participante %2 não é válido (registro "
                          "0150, campos CNPJ e CPF, deixados vazios). Corrija-o no programa Cadastro "
                          "fornecedores/clientes.")
        .arg(chave, nome);
}
} // namespace sped::geracao
