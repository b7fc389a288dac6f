/*
 * Fills a window's fiscal controls, either from the chosen fiscal profile or from the answer of
 * the fiscal review window. aplicaRevisaoFiscal first looks for a registered profile that matches
 * the answer's rates, selects it and lets aplicaPerfilFiscal fill in its fields, then writes the
 * rest of the answer over them. Rates use a decimal point for the search and a comma in the fields
 * written from the answer.
 */
#include "catalog/inclusao/PerfilFiscal.h"

#include "catalog/inclusao/CamposProduto.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace inclusao
{
namespace
{
using campos::t;

// A null pointer stands for a control the window does not have, so one routine can serve windows
// with different sets of fields.
void poe(QLineEdit *e, const QString &texto)
{
    if (e)
        e->setText(texto);
}
} // namespace

void aplicaPerfilFiscal(const CamposPerfil &c)
{
    const QString item = campos::perfilDoItem(c.cmb_PerfilFiscal);
    const auto numero = [&item](int n) { return TFuncGerais::So_Numerosv(TFuncGerais::Le_Campo(n, item)); };
    poe(c.edt_IdPerfil, TFuncGerais::Le_Campo(1, item));
    poe(c.edt_ICMS, numero(3));
    poe(c.edt_CstVarejo, TFuncGerais::Le_Campo(4, item));
    if (c.Ck_Credito)
        c.Ck_Credito->setChecked(TFuncGerais::Le_Campo(7, item) == u"1");
    poe(c.edt_Fecp, numero(6));
    poe(c.edt_RedBc, numero(5));
    poe(c.edt_Exporta, TFuncGerais::Le_Campo(8, item));
    const QString modo = TFormBase::So_Numeros(TFuncGerais::Le_Campo(9, item));
    // An empty mode, or one beyond the list, keeps the present choice: with four entries "3"
    // selects the last and "4" changes nothing.
    if (c.Cb_ModBc && !modo.isEmpty() && modo.toInt() < c.Cb_ModBc->count())
        c.Cb_ModBc->setCurrentIndex(modo.toInt());
}

bool consultaRevisao(TFormBase *dono, const janelas::Meios &meios, const QString &ean, bool liberaEan,
                     RespostaFiscal &r)
{
    const auto resposta =
        consulta::abrePorNome<RespostaFiscal>(QStringLiteral("TfrmIntegracaoFiscal"), dono, meios,
                                              [&](QWidget *w)
                                              {
                                                  // The request is made only if the opened window
                                                  // implements IRevisaoFiscal.
                                                  if (auto *revisao = dynamic_cast<IRevisaoFiscal *>(w))
                                                      revisao->pede(ean, liberaEan);
                                              });
    // Closed without an answer: r keeps what it held.
    if (!resposta.linha)
        return false;
    r = *resposta.linha;
    return true;
}

bool aplicaRevisaoFiscal(TFormBase &janela, const CamposPerfil &c, const RespostaFiscal &r)
{
    // The first character is the origin and the next two are the CST: "060" gives origin 0 and CST
    // "60". For "40" and "60" the three rates are searched as "0", whatever the answer carries.
    const QString cst = r.cstSaida.mid(1, 2);
    const bool semIcms = cst == u"40" || cst == u"60";
    const auto ponto = [semIcms](const QString &v) {
        if (semIcms)
            return QStringLiteral("0");
        const QString p = QString(v).replace(u',', u'.').trimmed();
        return p.isEmpty() ? QStringLiteral("0") : p;
    };
    const QString icms = ponto(r.icms), reducao = ponto(r.reducao), fecp = ponto(r.fecp);
    const int perfil = TFuncGerais::retonaIndiceComboPerfil(c.cmb_PerfilFiscal, icms, cst, reducao, fecp);
    // Tested before any control is changed, so a refused answer leaves the window as it was.
    if (perfil < 0)
    {
        janela.Mensagem(t("Não temos essa alíquota Cadastrada em Perfil Fiscal"));
        janela.Mensagem(QStringLiteral("Cst ") + cst + QStringLiteral(", Icms ") + icms + QStringLiteral(", Fecp ") +
                        fecp + QStringLiteral(", Redução ") + reducao);
        return false;
    }
    c.cmb_PerfilFiscal->setCurrentIndex(perfil);
    // Must follow the selection above, because it reads the item now chosen in the list.
    aplicaPerfilFiscal(c);
    if (c.Cmb_CstIpi)
        c.Cmb_CstIpi->setCurrentIndex(6);
    poe(c.edt_IPI, QStringLiteral("0"));
    c.cmb_CstPisCof->setCurrentIndex(TFuncGerais::retonaIndiceCstPisCof(c.cmb_CstPisCof, r.cstPisCof.left(2)));
    const int origem = r.cstSaida.left(1).toInt();
    // Text that is not a number already became 0 in toInt; an origin beyond the list also falls
    // back on the first entry.
    c.cmb_Origem->setCurrentIndex(origem < c.cmb_Origem->count() ? origem : 0);
    poe(c.edt_Beneficio, r.beneficio.toUpper());
    const QString cest = TFormBase::So_Numeros(r.cest);
    // A code with fewer than five digits counts as none and is shown as a single blank, not as
    // empty text.
    poe(c.edt_Cest, cest == u"0" || cest.size() < 5 ? QStringLiteral(" ") : cest);
    const auto digitos = [](const QString &v) {
        const QString d = TFormBase::So_Numeros(v);
        return d.isEmpty() ? QStringLiteral("0") : d;
    };
    poe(c.edt_NCM, digitos(r.ncm));
    poe(c.edt_Desc_NCM, r.descNcm);
    poe(c.edt_Cfop, digitos(r.cfop));
    poe(c.edt_NatRec, digitos(r.natRec));
    const auto virgula = [](const QString &v) {
        // Turns the decimal point into the comma the fields show: "18.00" becomes "18,00", and a
        // blank value becomes "0".
        return v.trimmed().isEmpty() ? QStringLiteral("0") : QString(v).replace(u'.', u',');
    };
    poe(c.edt_Icms10, virgula(r.icmsEntra));
    poe(c.edt_RedBc10, virgula(r.redEntra));
    poe(c.edt_Mva, virgula(r.mvaInterno));
    poe(c.edt_MvaFora, virgula(r.mvaExterno));
    poe(c.edt_IcmsSt, virgula(r.icmsSt));
    poe(c.edt_RedBcSt, virgula(r.redSt));
    if (semIcms)
    {
        // Has to come after aplicaPerfilFiscal, which has just filled these three fields from the
        // profile and would otherwise undo the clearing.
        poe(c.edt_RedBc, QString());
        poe(c.edt_ICMS, QString());
        poe(c.edt_Fecp, QString());
    }
    // The trip through a number drops leading zeros ("007" becomes "7") and turns text that is not
    // a number into "0".
    poe(c.edtIdCbs, QString::number(r.idIbsCbs.toUInt()));
    poe(c.edtCstIbs, r.cstIbs);
    poe(c.edtClassCbs, r.classCbs);
    poe(c.edtPerCbs, r.perCbs);
    poe(c.edtRedCbs, r.redCbs);
    poe(c.edtPerIs, r.perIs);
    poe(c.edtPerSuf, r.perSuf);
    poe(c.edtPerMun, r.perMun);
    return true;
}
} // namespace inclusao
