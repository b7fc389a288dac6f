#pragma once

#include "registries/janelas/Consulta.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class TFormBase;
namespace janelas
{
struct Meios;
}

// The ICMS tax profile and the fiscal-revision answer of the product windows (inclusion, alteration and the
// reduced registration): the chosen profile copied into the fields that show it, and the revision's answer applied
// to the fiscal fields once a profile with its CST and rates is found.
namespace inclusao
{
// The answer of the fiscal-revision query.
struct RespostaFiscal
{
    QString cstSaida, icms, reducao, fecp, cstPisCof, beneficio, cest, ncm, descNcm, cfop, natRec;
    QString icmsEntra, redEntra, mvaInterno, mvaExterno, icmsSt, redSt;
    QString idIbsCbs, cstIbs, classCbs, perCbs, redCbs, perIs, perSuf, perMun;
};

// The window's fields; those a window lacks stay null.
struct CamposPerfil
{
    QComboBox *cmb_PerfilFiscal = nullptr, *Cb_ModBc = nullptr, *Cmb_CstIpi = nullptr, *cmb_CstPisCof = nullptr,
              *cmb_Origem = nullptr;
    QLineEdit *edt_IdPerfil = nullptr, *edt_ICMS = nullptr, *edt_CstVarejo = nullptr, *edt_Fecp = nullptr,
              *edt_RedBc = nullptr, *edt_Exporta = nullptr;
    QCheckBox *Ck_Credito = nullptr;
    QLineEdit *edt_IPI = nullptr, *edt_Beneficio = nullptr, *edt_Cest = nullptr, *edt_NCM = nullptr,
              *edt_Desc_NCM = nullptr, *edt_Cfop = nullptr, *edt_NatRec = nullptr, *edt_Icms10 = nullptr,
              *edt_RedBc10 = nullptr, *edt_Mva = nullptr, *edt_MvaFora = nullptr, *edt_IcmsSt = nullptr,
              *edt_RedBcSt = nullptr, *edtIdCbs = nullptr, *edtCstIbs = nullptr, *edtClassCbs = nullptr,
              *edtPerCbs = nullptr, *edtRedCbs = nullptr, *edtPerIs = nullptr, *edtPerSuf = nullptr,
              *edtPerMun = nullptr;

    template <class W> static CamposPerfil de(W *w)
    {
        CamposPerfil c;
        c.cmb_PerfilFiscal = w->cmb_PerfilFiscal;
        c.Cb_ModBc = w->Cb_ModBc;
        c.Cmb_CstIpi = w->Cmb_CstIpi;
        c.cmb_CstPisCof = w->cmb_CstPisCof;
        c.cmb_Origem = w->cmb_Origem;
        c.edt_IdPerfil = w->edt_IdPerfil;
        c.edt_ICMS = w->edt_ICMS;
        c.edt_CstVarejo = w->edt_CstVarejo;
        c.edt_Fecp = w->edt_Fecp;
        c.edt_RedBc = w->edt_RedBc;
        c.Ck_Credito = w->Ck_Credito;
        c.edt_Beneficio = w->edt_Beneficio;
        c.edt_Cest = w->edt_Cest;
        c.edt_NCM = w->edt_NCM;
        c.edt_Desc_NCM = w->edt_Desc_NCM;
        c.edt_Cfop = w->edt_Cfop;
        c.edt_NatRec = w->edt_NatRec;
        return c;
    }
    // The fields of the windows that hold the whole fiscal page (inclusion and alteration).
    template <class W> static CamposPerfil completos(W *w)
    {
        CamposPerfil c = de(w);
        c.edt_Exporta = w->edt_Exporta;
        c.edt_IPI = w->edt_IPI;
        c.edt_Icms10 = w->edt_Icms10;
        c.edt_RedBc10 = w->edt_RedBc10;
        c.edt_Mva = w->edt_Mva;
        c.edt_MvaFora = w->edt_MvaFora;
        c.edt_IcmsSt = w->edt_IcmsSt;
        c.edt_RedBcSt = w->edt_RedBcSt;
        c.edtIdCbs = w->edtIdCbs;
        c.edtCstIbs = w->edtCstIbs;
        c.edtClassCbs = w->edtClassCbs;
        c.edtPerCbs = w->edtPerCbs;
        c.edtRedCbs = w->edtRedCbs;
        c.edtPerIs = w->edtPerIs;
        c.edtPerSuf = w->edtPerSuf;
        c.edtPerMun = w->edtPerMun;
        return c;
    }
};

// The chosen profile entry ("|" id "|" description "|" ICMS "|" CST "|" reduction "|" FECP "|" credit "|" export
// "|" base mode "|") into its fields: field 6 is the FECP, field 7 the ICMS-credit flag; a base mode that is a
// number selects the base mode list.
void aplicaPerfilFiscal(const CamposPerfil &c);

// The fiscal-revision window (of a higher area, opened by class name): asked for one barcode, it answers the
// revision of the query made, none when no query answered.
class IRevisaoFiscal : public consulta::Devolve<RespostaFiscal>
{
public:
    virtual void pede(const QString &ean, bool liberaEan) = 0;

protected:
    ~IRevisaoFiscal() = default;
};

// Opens the fiscal-revision window on the barcode; true when a query answered (its fields in `r`).
bool consultaRevisao(TFormBase *dono, const janelas::Meios &meios, const QString &ean, bool liberaEan,
                     RespostaFiscal &r);

// Applies an answer: the profile with its CST and rates (CST 40 and 60 without rates) is chosen and the fiscal
// fields are filled, the benefit in capitals. Without such a profile it says so twice and changes nothing: false.
bool aplicaRevisaoFiscal(TFormBase &janela, const CamposPerfil &c, const RespostaFiscal &r);
} // namespace inclusao
