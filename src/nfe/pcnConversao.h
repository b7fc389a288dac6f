#pragma once

// Older list-driven conversions: generic pair lists, the older value-to-text forms, the second event-converter
// registry and the table of the 27 states.

#include "nfe/DOVaDFe.Conversao.h"

#include <array>
#include <vector>

namespace pcnConversao
{
// The text of the last position whose value equals the given one; blank when none does.
template <typename E>
QString EnumeradoToStr(E value, std::initializer_list<const char16_t *> texts, std::initializer_list<E> values)
{
    QString result;
    auto t = texts.begin();
    for (auto v = values.begin(); v != values.end() && t != texts.end(); ++v, ++t)
        if (*v == value)
            result = QString::fromUtf16(*t);
    return result;
}

// The value of the last position whose text equals the given one, letter case ignored; no match gives ok false
// and the first value of the list. Never raises.
template <typename E>
E StrToEnumerado(bool &ok, const QString &s, std::initializer_list<const char16_t *> texts,
                 std::initializer_list<E> values)
{
    ok = false;
    E result = values.size() ? *values.begin() : E{};
    auto v = values.begin();
    for (auto t = texts.begin(); t != texts.end() && v != values.end(); ++t, ++v)
        if (QString::fromUtf16(*t).compare(s, Qt::CaseInsensitive) == 0)
        {
            ok = true;
            result = *v;
        }
    return result;
}

QString TpImpToStr(TDOVaTipoImpressao v);
QString TpEmisToStr(TDOVaTipoEmissao v);
QString TpAmbToStr(TDOVaTipoAmbiente v);
TDOVaTipoAmbiente StrToTpAmb(bool &ok, const QString &s);
QString procEmiToStr(TDOVaProcessoEmissao v);
QString OrigToStr(TOrigemMercadoria v);
QString CSOSNIcmsToStr(TCSOSNIcms v);
QString CSTPISToStr(TCSTPis v);
QString CSTCOFINSToStr(TCSTCofins v);
QString tpNFToStr(TTipoNFe v);
// Blank for the members this older list leaves out (cst01, cst12, cst13, cst14, cst21, cst72, cst73, cst74).
QString CSTICMSToStr(TCSTIcms v);
// Blank for the eleven members this older list leaves out.
QString TpEventoToDescStr(TDOVaTipoEvento v);

void RegisterStrToTpEventoDFe(TStrToTpEventoMethod method, const QString &nomeDFe);
// This list has no look-up operation; it is only read.
const std::vector<TStrToTpEventoDFe> &StrToTpEventoDFeList();

// The 27 states and, at the same positions, their IBGE codes.
extern const std::array<const char *, 27> DFeUF;
extern const std::array<int, 27> DFeUFCodigo;
// The abbreviation of an IBGE state code; 90 and 91 are "DF"; empty for any other code.
QString CodigoUFparaUF(int codigo);
}
