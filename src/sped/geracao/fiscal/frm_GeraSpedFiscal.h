#pragma once

#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/geracao/comum/NfceSped.h"
#include "sped/geracao/comum/frm_GeraSpedBase.h"
#include "sped/geracao/fiscal/BlocosFiscal.h"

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
    sped::geracao::BlocosFiscal blocos{run, DOVaSPEDFiscal1};
    sped::geracao::LeitorNfce nfce; // holds DoVaNFe1
    // Documents of block C held in memory during the run; the others are written ahead as they come.
    int documentosEmMemoria = 1000;

    sped::geracao::ExecucaoSped &execucao() override { return run; }
    void Btc3Click() override;
    void btnTxtClick() override;
    void cb_GeraInvChange();
    void edt_DatInvKeyPress(QObject *Sender, QChar &Key);
    efd::TDOVaVersaoLeiauteSPEDFiscal AnoToVersao() const;
    // One NFC-e file into block C: "OK" or "ERR" (the message shown and logged).
    QString TranfereDadosNFCe(const QString &lArquivo);
    // The NFC-e folder of the period through the intake; false when a file stopped the run.
    bool varreNfce();

protected:
    Leitura leitura(const QString &tag) override;
    QString versaoDoAno(const QString &item) const override;
    void faltasDeCadastro(QStringList &faltas) override;

private:
    QString dataInventario() const;
    QString tratamentoContas();
    QString tratamentoContaInv();
    QString tratamentoC100();
    QString tratamentoBuscaInv();
    void geraArquivo();
    QString falhaNfce(const QString &lArquivo, const QString &texto);
};

extern TfrmGeraSpedFiscal *frmGeraSpedFiscal;
