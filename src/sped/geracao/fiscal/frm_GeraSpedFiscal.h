#pragma once

#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/geracao/comum/frm_GeraSpedBase.h"

// " Gera Sped Fiscal - ICMS IPI": the monthly EFD ICMS/IPI file of one store, with the stock inventory of a frozen
// stock position when asked for.
class TfrmGeraSpedFiscal : public sped::geracao::TfrmGeraSpedBase
{
    Q_OBJECT
public:
    explicit TfrmGeraSpedFiscal(QWidget *parent = nullptr);
    ~TfrmGeraSpedFiscal() override;

    QComboBox *cb_GeraInv;
    QComboBox *cb_MotInv;
    QLineEdit *edt_DatInv;

    sped::geracao::ExecucaoFiscal run;
    efd::TDOVaSPEDFiscal DOVaSPEDFiscal1;

    sped::geracao::ExecucaoSped &execucao() override { return run; }
    void Btc3Click() override;
    void btnTxtClick() override;
    void cb_GeraInvChange();
    void edt_DatInvKeyPress(QObject *Sender, QChar &Key);
    efd::TDOVaVersaoLeiauteSPEDFiscal AnoToVersao() const;

protected:
    Leitura leitura(const QString &tag) override;
    QString versaoDoAno(const QString &item) const override;

private:
    QString dataInventario() const;
    QString tratamentoContas();
    QString tratamentoContaInv();
    QString tratamentoBuscaInv();
    void geraArquivo();
};

extern TfrmGeraSpedFiscal *frmGeraSpedFiscal;
