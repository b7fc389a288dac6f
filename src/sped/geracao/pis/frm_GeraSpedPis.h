#pragma once

#include "sped/epc/DOVaSpedPisCofins.h"
#include "sped/geracao/comum/NfceSped.h"
#include "sped/geracao/comum/frm_GeraSpedBase.h"
#include "sped/geracao/pis/BlocosPis.h"

// "Gera Sped de Contribuições - Pis e Cofins": the monthly EFD-Contribuições file of one store.
class TfrmGeraSpedPis : public sped::geracao::TfrmGeraSpedBase
{
    Q_OBJECT
public:
    // Item rows of the month's notes fetched per round trip: a month of a million rows is never held at once.
    static constexpr int LinhasNotasPorViagem = 10000;

    explicit TfrmGeraSpedPis(QWidget *parent = nullptr);
    ~TfrmGeraSpedPis() override;

    sped::geracao::ExecucaoPis run;
    epc::TDOVaSPEDPisCofins DOVaSPEDPisCofins1;
    sped::geracao::BlocosPis blocos{run, DOVaSPEDPisCofins1};
    sped::geracao::LeitorNfce nfce; // holds DoVaNFe1

    sped::geracao::ExecucaoSped &execucao() override { return run; }
    void Btc3Click() override;
    // One NFC-e file into block C and the block M tallies: "OK" or "ERR" (the message shown and logged).
    QString TranfereDadosNFCe(const QString &lArquivo);
    // The run's database reads in their order, each statement with its values written in (as psql takes it), for
    // the chosen store and period: what a benchmark compares the run with.
    QStringList consultas();

protected:
    Leitura leitura(const QString &tag) override;
    QString versaoDoAno(const QString &item) const override;

private:
    QString tratamentoContas();
    QString tratamentoC100();
    void geraArquivo();
    void adiantaBlocoC();
    QString falhaNfce(const QString &lArquivo, const QString &texto);
};

extern TfrmGeraSpedPis *frmGeraSpedPis;
