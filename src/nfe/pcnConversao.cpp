/*
 * Provides the older conversions mostly as thin calls to DOVaDFe::Conversao, blanking the members
 * that the older lists do not know. It also keeps its own list of event converters and the state
 * tables. The converter list is created on first use with the NF-e entry already in it, and both
 * registration and reading go through that one accessor.
 */
#include "nfe/pcnConversao.h"

#include "nfe/NFeEventCodes.h"
#include "nfe/pcnConversaoNFe.h"

namespace
{
std::vector<TStrToTpEventoDFe> &eventList()
{
    // The NF-e family registers at start-up; doing it on first use keeps it first whatever the link order.
    static std::vector<TStrToTpEventoDFe> list{{&pcnConversaoNFe::StrToTpEventoNFe, QStringLiteral("NFE")}};
    return list;
}
}

namespace pcnConversao
{
// Abbreviation and code are tied by position alone: index 24 is "SP" here and 35 in DFeUFCodigo.
// Both arrays must change together.
const std::array<const char *, 27> DFeUF{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                         "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                         "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
const std::array<int, 27> DFeUFCodigo{12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15,
                                      25, 41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17};

QString CodigoUFparaUF(int codigo)
{
    // These two codes are not in DFeUFCodigo, so they are answered before the search.
    if (codigo == 90 || codigo == 91)
        return QStringLiteral("DF");
    for (std::size_t i = 0; i < DFeUFCodigo.size(); ++i)
        if (DFeUFCodigo[i] == codigo)
            return QString::fromLatin1(DFeUF[i]);
    // A code such as 99 matches nothing and gives a null string; 35 would have returned "SP" from
    // index 24.
    return QString();
}

// These lists hold every member once, in member order, with the codes of the newer tables.
QString TpImpToStr(TDOVaTipoImpressao v) { return DOVaDFe::Conversao::TpImpToStr(v); }
QString TpEmisToStr(TDOVaTipoEmissao v) { return DOVaDFe::Conversao::TipoEmissaoToStr(v); }
QString TpAmbToStr(TDOVaTipoAmbiente v) { return DOVaDFe::Conversao::TipoAmbienteToStr(v); }
QString procEmiToStr(TDOVaProcessoEmissao v) { return DOVaDFe::Conversao::procEmiToStr(v); }
QString OrigToStr(TOrigemMercadoria v) { return DOVaDFe::Conversao::OrigToStr(v); }
QString CSOSNIcmsToStr(TCSOSNIcms v) { return DOVaDFe::Conversao::CSOSNIcmsToStr(v); }
QString CSTPISToStr(TCSTPis v) { return DOVaDFe::Conversao::CSTPISToStr(v); }
QString CSTCOFINSToStr(TCSTCofins v) { return DOVaDFe::Conversao::CSTCOFINSToStr(v); }
QString tpNFToStr(TTipoNFe v) { return DOVaDFe::Conversao::tpNFToStr(v); }

TDOVaTipoAmbiente StrToTpAmb(bool &ok, const QString &s)
{
    // The text is compared untrimmed, so " 2" fails. On failure the result is taProducao, the
    // first value, so ok must be tested before the result is used.
    return StrToEnumerado<TDOVaTipoAmbiente>(ok, s, {u"1", u"2"}, {taProducao, taHomologacao});
}

QString CSTICMSToStr(TCSTIcms v)
{
    // Exclusion works by listing: a member added to the enum later takes the newer table's code
    // unless it gets a case here.
    switch (v)
    {
    case cst01:
    case cst12:
    case cst13:
    case cst14:
    case cst21:
    case cst72:
    case cst73:
    case cst74:
        return QString();
    default:
        return DOVaDFe::Conversao::CSTICMSToStr(v);
    }
}

QString TpEventoToDescStr(TDOVaTipoEvento v)
{
    // As in CSTICMSToStr, only the listed members are blanked and the rest pass through to the
    // newer descriptions.
    switch (v)
    {
    case teComprEntrega:
    case teCancComprEntrega:
    case teInclusaoDFe:
    case teAutorizadoSubstituicao:
    case teAutorizadoAjuste:
    case teLiberacaoPrazoCancelado:
    case tePagamentoOperacao:
    case teConfirmaServMDFe:
    case teAlteracaoPagtoServMDFe:
    case teInsucessoEntregaNFe:
    case teCancInsucessoEntregaNFe:
        return QString();
    default:
        return DOVaDFe::Conversao::TpEventoToDescStr(v);
    }
}

void RegisterStrToTpEventoDFe(TStrToTpEventoMethod method, const QString &nomeDFe)
{
    // Going through eventList() creates the list first, so the NF-e entry precedes whatever is
    // registered here.
    registerEventConverter(eventList(), method, nomeDFe);
}

// The reference is to the live list, not a copy, so later registrations show through it. Iterators
// should not be kept across a registration, since a growing vector invalidates them.
const std::vector<TStrToTpEventoDFe> &StrToTpEventoDFeList() { return eventList(); }
}
