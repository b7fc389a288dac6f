#pragma once

#include "catalog/inclusao/BuscaTag.h"
#include "core/Meios.h"

#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class StringGrid;
class TFormBase;

// The classification and fiscal code fields that the inclusion and the alteration windows share: Enter checks a
// typed code against its table and shows its description, F2 released in a code field clicks its consult button,
// the consult buttons open the registry look-ups. The inclusion's own rules (CFOP "6" and CST 60, the revenue
// nature looked up within the product's CST) and the alteration's own fields (CST 10/30/70/90, the IPI filter)
// follow the window's kind.
namespace inclusao
{
class CamposFiscais : public QObject
{
    Q_OBJECT
public:
    enum class Janela
    {
        Inclusao,
        Alteracao
    };

    // The window's fields; those a window does not have stay null.
    struct Controles
    {
        QTabWidget *paginas = nullptr;
        QLineEdit *edt_Categoria = nullptr, *edt_DescCategoria = nullptr, *edt_Markup = nullptr;
        QLineEdit *edt_CnpjFab = nullptr, *edt_RazaoFab = nullptr;
        QWidget *depoisFabricante = nullptr; // focused after the manufacturer look-up
        QLineEdit *edtDepSec = nullptr, *edtDescDep = nullptr;
        QLineEdit *edt_NCM = nullptr, *edt_Desc_NCM = nullptr;
        QLineEdit *edt_Cfop = nullptr, *edt_DescCFOP = nullptr;
        QComboBox *cmb_PerfilFiscal = nullptr, *cmb_CstPisCof = nullptr;
        QLineEdit *edt_CstVarejo = nullptr;
        QLineEdit *edt_Beneficio = nullptr, *edt_DescBenef = nullptr;
        QLineEdit *edt_NatRec = nullptr;
        std::function<void(const QString &)> descReceita; // the revenue nature's description field
        QLineEdit *edtIdCbs = nullptr, *edtCstIbs = nullptr, *edtClassCbs = nullptr, *edtPerCbs = nullptr,
                  *edtRedCbs = nullptr, *edtPerIs = nullptr, *edtPerSuf = nullptr, *edtPerMun = nullptr;
        QLineEdit *edt_Cst_30_90 = nullptr, *edt_DescCst = nullptr;
        QLineEdit *edt_Mensagem = nullptr;
        QLineEdit *edt_IPI = nullptr, *edt_PrecoPadrao = nullptr;
        QPushButton *btc_ConsCategoria = nullptr, *btc_ConsFab = nullptr, *btnVeSecao = nullptr,
                    *btnConsultaNCM = nullptr, *btnBenef = nullptr, *btnConsultaRec = nullptr,
                    *BtnConsCBS = nullptr;
        std::function<void(bool)> aguarde; // the wait indicator; showing it lets the window repaint
        // The window's line of the look-up by tag, its family grid and the product it alters.
        JanelaProduto janelaBusca = JanelaProduto::Inclusao;
        StringGrid *Grid_Vinculos = nullptr;
        std::function<QString()> idProprio;
        std::function<void()> cfopAceito; // after Enter in the CFOP found it
        QString cbsAusente = QString::fromUtf8("Id Cbs/Ibs Não Encontrador"); // a CBS/IBS id not found
    };

    // The fields both windows name alike; the window adds its own.
    template <class W> static Controles controlesDe(W *w)
    {
        Controles f;
        f.paginas = w->PageControl1;
        f.edt_Categoria = w->edt_Categoria;
        f.edt_DescCategoria = w->edt_DescCategoria;
        f.edt_CnpjFab = w->edt_CnpjFab;
        f.edt_RazaoFab = w->edt_RazaoFab;
        f.edtDepSec = w->edtDepSec;
        f.edtDescDep = w->edtDescDep;
        f.edt_NCM = w->edt_NCM;
        f.edt_Desc_NCM = w->edt_Desc_NCM;
        f.edt_Cfop = w->edt_Cfop;
        f.edt_DescCFOP = w->edt_DescCFOP;
        f.cmb_PerfilFiscal = w->cmb_PerfilFiscal;
        f.cmb_CstPisCof = w->cmb_CstPisCof;
        f.edt_CstVarejo = w->edt_CstVarejo;
        f.edt_Beneficio = w->edt_Beneficio;
        f.edt_DescBenef = w->edt_DescBenef;
        f.edt_NatRec = w->edt_NatRec;
        f.edtIdCbs = w->edtIdCbs;
        f.edtCstIbs = w->edtCstIbs;
        f.edtClassCbs = w->edtClassCbs;
        f.edtPerCbs = w->edtPerCbs;
        f.edtRedCbs = w->edtRedCbs;
        f.edtPerIs = w->edtPerIs;
        f.edtPerSuf = w->edtPerSuf;
        f.edtPerMun = w->edtPerMun;
        f.edt_Mensagem = w->edt_Mensagem;
        f.btc_ConsCategoria = w->btc_ConsCategoria;
        f.btc_ConsFab = w->btc_ConsFab;
        f.btnVeSecao = w->btnVeSecao;
        f.btnConsultaNCM = w->btnConsultaNCM;
        f.btnBenef = w->btnBenef;
        f.btnConsultaRec = w->btnConsultaRec;
        f.BtnConsCBS = w->BtnConsCBS;
        f.Grid_Vinculos = w->Grid_Vinculos;
        return f;
    }

    // `meios`: the window's, handed on to the look-ups it opens.
    CamposFiscais(TFormBase *janela, const janelas::Meios &meios, Janela tipo, const Controles &controles);

    // The CST of the last benefit check ("ER": the benefit does not apply to it) or the CSTs of the last revenue
    // nature found.
    QString pCstPisRec;

    void btc_ConsCategoriaClick();
    void btc_ConsFabClick();
    void edtDepSecKeyPress();
    void edt_NCMKeyPress();
    void btnConsultaNCMClick();
    void edt_CfopKeyPress();
    void edt_BeneficioKeyPress();
    void btnBenefClick();
    void edt_NatRecKeyPress();
    void btnConsultaRecClick();
    void edtIdCbsKeyPress();
    void BtnConsCBSClick();
    void edt_Cst_30_90KeyPress();
    void edt_MensagemKeyPress();
    // The decimal filter of the IPI and the standard price (alteration); false swallows the key.
    bool edt_IPIKeyPress(QLineEdit *campo, const QString &tecla, bool apagar);

    // The window's look-up by tag (the family and the code checks); true when the code was found. `cst` is the
    // product's PIS/COFINS CST, for the windows that look the revenue nature up within it.
    bool BuscaFamilia(const QString &valor, const QString &lTipo, const QString &cst = {});

    // The PIS/COFINS CST of the chosen list entry; empty with no entry chosen.
    QString cstPisCofins() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool cstSemBeneficio();
    void aguarde(bool mostra);
    TFormBase *m_janela;
    const janelas::Meios m_meios;
    Janela m_tipo;
    Controles c;
};
} // namespace inclusao
