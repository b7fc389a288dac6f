/*
 * Converts the enumerations of the EFD ICMS/IPI file to the codes its registers carry, and texts
 * back to values. Where a code equals the enumerator's ordinal, digits() prints it, so the order
 * of declaration in the header is part of the file format; other types use a switch, a list or a
 * special case. Reading by number goes through ordinalOf(), which answers an unusable text with a
 * default, whereas StrToCodVer and StrToMotInv throw instead.
 */
#include "sped/efd/DOVaEFDBlocos.h"

namespace efd
{
namespace
{
// Pads with zeros on the left and does not cut a longer number: digits(7, 3) gives "007",
// digits(12) gives "12".
QString digits(int ordinal, int width = 1)
{
    return QStringLiteral("%1").arg(ordinal, width, 10, QChar(u'0'));
}

// The number a text holds, or `fallback` when it holds none or one outside 0..last.
template <class E>
E ordinalOf(const QString &s, E last, E fallback)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    // The range is tested before the cast, so `last` must be the highest ordinal of an enumeration
    // without gaps. With last = 1, "2" gives the fallback.
    return ok && n >= 0 && n <= int(last) ? E(n) : fallback;
}
}

void semPai(const char *filho, const char *pai)
{
    throw EDOVaSPEDFiscalException(
        QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!").arg(filho, pai));
}

QString CodVerToStr(TDOVaVersaoLeiauteSPEDFiscal v)
{
    // Ordinals start at 0 and codes at 1: vlVersao100 gives "001", vlVersao119 (19) gives "020".
    return digits(int(v) + 1, 3);
}

QString IndOperToStr(TDOVaIndOper v)
{
    return digits(v);
}

QString IndEmitToStr(TDOVaIndEmit v)
{
    return digits(v);
}

QString CodSitToStr(TDOVaCodSit v)
{
    return digits(v, 2);
}

QString GrupoTensaoToStr(TDOVaGrupoTensao v)
{
    return v == gtNenhum ? QString() : digits(v, 2);
}

QString IndPerfilToStr(TDOVaIndPerfil v)
{
    // pfNenhum has ordinal 4 and would come out as "E" without the test.
    return v == pfNenhum ? QString() : QString(QChar(u'A' + int(v)));
}

QString MovimentoBensToStr(TDOVaMovimentoBens v)
{
    // Indexed by ordinal, so the list must keep the order of TDOVaMovimentoBens.
    static const char *const codes[] = {"SI", "IM", "IA", "CI", "MC", "BA", "AT", "PE", "OT"};
    return QString::fromLatin1(codes[v]);
}

QString MotivoRessarcimentoToStr(TDOVaMotivoRessarcimento v)
{
    return v == mrNenhum ? QString() : digits(v);
}

QString IndicadorDeducaoToStr(TDOVaIndicadorDeducao v)
{
    // tidOutros has ordinal 3, but its code is 9.
    return v == tidOutros ? QStringLiteral("9") : digits(v);
}

QString IndicadorProcessoToStr(TDOVaIndicadorProcesso v)
{
    return v == tipOutros ? QStringLiteral("9") : digits(v);
}

QString IndicadorObrigacaoToStr(TDOVaIndicadorObrigacao v)
{
    return digits(v);
}

int TipoLigacaoToInt(TDOVaTpLigacao v)
{
    return int(v);
}

QString FinalidadeEmissaoDocEletToStr(TDOVaFinalidadeEmissaoDocumentoEletronico v)
{
    switch (v)
    {
    case fedcNaoDefinida:
        return {};
    case fedcNormal:
    case fedcSubstituicao:
    case fedcNormalComAjuste:
        return digits(v);
    }
    throw EDOVaSPEDFiscalException(QStringLiteral("TDOVaFinalidadeEmissaoDocumentoEletronico com valor inválido."));
}

int IndicadorDestinatarioAcessanteToInt(TDOVaIndicadorDestinatarioAcessante v)
{
    switch (v)
    {
    case iedaContribuinteICMS:
        return 1;
    case iedaContribuinteIsentoInscricaoCadastroICMS:
        return 2;
    case iedaNaoContribuinte:
        return 9;
    }
    throw EDOVaSPEDFiscalException(QStringLiteral("TDOVaIndicadorDestinatarioAcessante com valor inválido."));
}

QString IndFormaPagtoToStr(TDOVaIndicadorFormaPagto v)
{
    return digits(v);
}

QString FinEmissaoFatEletToStr(TDOVaFinEmissaoFaturaEletronica v)
{
    // Ordinals cannot serve here: ffcNormal is 1 but its code is "0". The undefined value gives an
    // empty text so that it is not taken for normal.
    switch (v)
    {
    case ffcNaoDefinida:
        return {};
    case ffcNormal:
        return QStringLiteral("0");
    case ffcSubstituicao:
        return QStringLiteral("3");
    case ffcAjuste:
        return QStringLiteral("4");
    }
    throw EDOVaSPEDFiscalException(QStringLiteral("TDOVaFinEmissaoFaturaEletronica com valor inválido"));
}

QString TipoFaturamentoDOCeToStr(TDOVaTipoFaturamentoDocumentoEletronico v)
{
    return digits(v);
}

QString IndTipoOperacaoStToStr(TDOVaIndTipoOperacaoST v)
{
    return digits(v);
}

TDOVaVersaoLeiauteSPEDFiscal StrToCodVer(const QString &s)
{
    // Formats each version and compares, which keeps both directions in step. The match is exact:
    // "020" is found, "20" throws.
    for (int v = vlVersao100; v <= vlVersao119; ++v)
        if (CodVerToStr(TDOVaVersaoLeiauteSPEDFiscal(v)) == s)
            return TDOVaVersaoLeiauteSPEDFiscal(v);
    throw EDOVaSPEDFiscalException(
        QStringLiteral("Valor string inválido para TDOVaVersaoLeiauteSPEDFiscal: %1").arg(s));
}

TDOVaIndOper StrToIndOper(const QString &s)
{
    return ordinalOf(s, tpSaidaPrestacao, tpEntradaAquisicao);
}

TDOVaIndEmit StrToIndEmit(const QString &s)
{
    return ordinalOf(s, edTerceiros, edEmissaoPropria);
}

TDOVaCodSit StrToCodSit(const QString &s)
{
    return ordinalOf(s, sdRegimeEspecNEsp, sdRegular);
}

TDOVaIndMovFisica StrToIndMovFisica(const QString &s)
{
    return ordinalOf(s, mfNao, mfSim);
}

TDOVaTpLigacao StrToTpLigacao(const QString &s)
{
    return ordinalOf(s, tlTrifasico, tlNenhum);
}

TDOVaTipoItem StrToTipoItem(const QString &s)
{
    // tiOutras has ordinal 11, so its code 99 would fail the range test below and end as
    // tiMercadoriaRevenda.
    if (s == u"99")
        return tiOutras;
    return ordinalOf(s, tiOutras, tiMercadoriaRevenda);
}

TDOVaIndPgto StrToIndPgto(const QString &s)
{
    if (s == u"9")
        return tpSemPagamento;
    return ordinalOf(s, tpNenhum, tpNenhum);
}

TDOVaGrupoTensao StrToGrupoTensao(const QString &s)
{
    return ordinalOf(s, gtB4b, gtNenhum);
}

TDOVaTpAssinante StrToTpAssinante(const QString &s)
{
    // Only an empty text or a zero means no subscriber type; other unusable texts give assOutros.
    if (s.isEmpty())
        return assNenhum;
    return ordinalOf(s, assOutros, assOutros);
}

TDOVaMotInv StrToMotInv(const QString &s)
{
    // The position in the list is the ordinal: "03" is at 2, miBaixaCadastral. "3" without its
    // zero throws.
    static const QStringList codes = {"01", "02", "03", "04", "05", "06"};
    const qsizetype i = codes.indexOf(s);
    if (i < 0)
        throw EDOVaSPEDFiscalException(QStringLiteral("O motivo do inventário \"%1\" não é um valor válido.").arg(s));
    return TDOVaMotInv(i);
}
}
