#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"
#include "receipt/dados/GravaNota.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TColorButton;

namespace receipt::manual
{
class NotaEntradaSql;
}
namespace sped::geracao
{
class ItensSpedSql;
}

// "Água/Luz/Aluguéis/Serviços etc": a supplier bill that comes without an NF-e XML (electricity, transport,
// communications, gas, water, rent, services) typed as one received note of one item, with its SPED model and
// register, so that the EFD-Contribuições run files it. "Prossegue com Nota de Entrada" checks the header and opens
// the item; "Grava Nota de Entrada" checks everything again and stores the note through ins_Nota_001.
class TfrmItensSped : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmItensSped(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmItensSped() override;

    // One row of the bill-type table (types 1 to 8).
    struct TipoConta
    {
        QString descricao, codigo, modelo, registro;
    };
    static const QList<TipoConta> &TiposConta();

    struct Parcela
    {
        QString numero, vencimento, valor; // vencimento yymmdd; valor as the dialog showed it
    };

    // Header
    QComboBox *cb_Loja;
    QToolButton *btnConsulta;
    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_Modelo;
    QComboBox *cmb_Regime;
    QLineEdit *edt_ChaveNF;
    QLineEdit *edt_TipoNota;
    QLineEdit *edt_DescNota;
    QLineEdit *edt_Emissao, *edt_Recebimento, *edt_Competencia;
    QLineEdit *edt_BaseIcms, *edt_ValIcms, *edt_Encargos, *edt_TotalNota;
    QLineEdit *edt_BaseSt, *edt_ValorSt; // hidden, always empty
    QLineEdit *edt_Vencto;               // hidden: the first installment's due date
    QLineEdit *edt_Obs;
    QComboBox *cmb_Pg;
    TColorButton *ColorButton1; // "Prossegue com Nota de Entrada"
    QLabel *lbl_Aguarde;

    // Item
    QLineEdit *edt_Codigo, *edt_ModeloSped, *edt_Registro;
    QComboBox *cmb_Servico;
    QLineEdit *edt_Iss;
    QLineEdit *edt_IdProd;
    QToolButton *Btn_ConsProd;
    QLineEdit *edt_DescProd;
    QLineEdit *edt_Origem, *edt_DescOrigem;
    QLabel *lbl_Cst;
    QLineEdit *edt_Cst, *edt_DescCst;
    QLineEdit *edt_Cfop, *edt_DescCfop;
    QLineEdit *edt_Ncm, *edt_DescNCM;
    QLineEdit *edt_Cest;
    QLineEdit *edt_Qtde, *edt_TotItem, *edt_VlUnit, *edt_Outros;
    QLineEdit *edt_Bicms, *edt_PerIcms, *edt_RedBc, *edt_VlIcms;
    QComboBox *cmb_CstPisCof;
    QLineEdit *edt_perpis, *edt_ValorPis, *edt_percofins, *edt_valorcofins;
    QComboBox *Cmb_CstIpi;
    QLineEdit *edt_IPI, *edt_vlIPI;
    TColorButton *ColorButton2; // "Grava Nota de Entrada"

    // Window state
    QString pLoja;
    QString Public_UF_Loja;
    QString Public_cUF, Public_Ie;
    QString Public_Desp = QStringLiteral(" ");
    QString Public_Unidade;
    Money p_custunit;
    QList<Parcela> pMatriz_Parc;
    int Public_Condicao = 1;
    Money pnSomaPis, pnSomaCofins;

    void FormShow() override;
    void FormClose();

    bool Validacoes();
    bool ChecaNota();
    void MostraDiv(const QString &rotulo, Money primeiro, Money segundo);
    bool TestaNota();
    bool Testa_Cnpj(const QString &cnpj);
    bool LeProduto(const QString &id, const QString &operacao);
    bool Verifica_Cst(const QString &codigo);
    bool Verifica_CsoSn(const QString &codigo);
    bool Verifica_Origem(const QString &codigo);
    bool Verifica_Cfop(const QString &cfop);
    bool Verifica_NCM(const QString &ncm);
    void Carrega_Combo();
    void Habilita2();
    bool GravaNota();
    QString GeraItens();
    QString GeraTripaParc();
    // The additional information that marks the note as a bill: observation, SPED model, register, type and,
    // for services, the ISS value and the service.
    QString InfAdic() const;

    void cb_LojaChange();
    void btnConsultaClick();
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void edt_SerieKeyPress(QObject *Sender, QChar &Key);
    void edt_TipoNotaKeyPress(QObject *Sender, QChar &Key);
    void edt_EmissaoKeyPress(QObject *Sender, QChar &Key);
    void cmb_PgKeyPress(QObject *Sender, QChar &Key);
    void ColorButton1Click();
    void Btn_ConsProdClick();
    void edt_IdProdKeyPress(QObject *Sender, QChar &Key);
    void edt_IdProdKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void edt_OrigemKeyPress(QObject *Sender, QChar &Key);
    void edt_CstKeyPress(QObject *Sender, QChar &Key);
    void edt_CfopKeyPress(QObject *Sender, QChar &Key);
    void edt_NcmKeyPress(QObject *Sender, QChar &Key);
    void edt_TotItemKeyPress(QObject *Sender, QChar &Key);
    void cmb_CstPisCofChange();
    void Cmb_CstIpiChange();
    void ColorButton2Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // frm_ItensSped_Tela.cpp: the controls, then their layout.
    void setupUi();
    void criaControles();
    void montaTela();
    void conecta();
    // Runs one read (tag as the messages name it); a database failure shows the read's messages and counts as
    // "not found".
    bool leTabela(const QString &tag, const std::function<bool()> &leitura);
    void regraData(QLineEdit *campo);
    bool verificaCodigo(const QString &lista, const QString &codigo, const QString &mensagem);
    bool regimeNormal() const;
    // The saving checks of what the item checks only advise on: origin, CST or CSOSN, CFOP and quantity.
    bool ChecaItem();
    // The item record and the installment records of the save (GeraItens also sets the PIS and COFINS totals).
    receipt::ItemNota itemParaGravar();
    QList<receipt::ParcelaNota> parcelasParaGravar();
    QString chaveNota() const;
    receipt::manual::NotaEntradaSql &leituras();
    sped::geracao::ItensSpedSql &sql();

    std::unique_ptr<receipt::manual::NotaEntradaSql> m_leituras;
    std::unique_ptr<sped::geracao::ItensSpedSql> m_dados;
};
