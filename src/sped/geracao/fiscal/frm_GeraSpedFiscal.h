#pragma once

#include "sped/execucao/GeracaoSpedFiscal.h"
#include "sped/geracao/comum/frm_GeraSpedBase.h"

// " Gera Sped Fiscal - ICMS IPI": the monthly EFD ICMS/IPI file of one store, with the stock inventory of a frozen
// stock position when asked for.
class TfrmGeraSpedFiscal : public sped::geracao::TfrmGeraSpedBase
{
    Q_OBJECT
public:
    explicit TfrmGeraSpedFiscal(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmGeraSpedFiscal() override;

    QComboBox *cb_GeraInv;
    QComboBox *cb_MotInv;
    QLineEdit *edt_DatInv;

    sped::execucao::GeracaoSpedFiscal m_geracao{m_contexto, this};
    sped::geracao::ExecucaoFiscal &run = m_geracao.run;
    efd::TDOVaSPEDFiscal &DOVaSPEDFiscal1 = m_geracao.DOVaSPEDFiscal1;
    sped::geracao::BlocosFiscal &blocos = m_geracao.blocos;
    // Documents of block C held in memory during the run; the others are written ahead as they come.
    int &documentosEmMemoria = m_geracao.documentosEmMemoria;

    sped::execucao::GeracaoSped &geracao() override { return m_geracao; }
    // The run on the window's current fields, with the inventory's reads.
    sped::execucao::GeracaoSpedFiscal &geracaoAtual()
    {
        TfrmGeraSpedBase::geracaoAtual();
        return m_geracao;
    }
    void Btc3Click() override;
    void btnTxtClick() override;
    void cb_GeraInvChange();
    void edt_DatInvKeyPress(QObject *Sender, QChar &Key);
    efd::TDOVaVersaoLeiauteSPEDFiscal AnoToVersao();
    // The NFC-e folder of the period through the intake; false when a file stopped the run.
    bool varreNfce();
    void recusado(sped::execucao::Campo campo) override;

protected:
    void sincroniza() override;
};
