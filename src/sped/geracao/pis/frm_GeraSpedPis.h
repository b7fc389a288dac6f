#pragma once

#include "sped/epc/DOVaSpedPisCofins.h"
#include "sped/geracao/comum/frm_GeraSpedBase.h"
#include "sped/geracao/pis/BlocosPis.h"

// "Gera Sped de Contribuições - Pis e Cofins": the monthly EFD-Contribuições file of one store.
class TfrmGeraSpedPis : public sped::geracao::TfrmGeraSpedBase
{
    Q_OBJECT
public:
    explicit TfrmGeraSpedPis(QWidget *parent = nullptr);
    ~TfrmGeraSpedPis() override;

    sped::geracao::ExecucaoPis run;
    epc::TDOVaSPEDPisCofins DOVaSPEDPisCofins1;
    sped::geracao::BlocosPis blocos{run, DOVaSPEDPisCofins1};

    sped::geracao::ExecucaoSped &execucao() override { return run; }
    void Btc3Click() override;

protected:
    Leitura leitura(const QString &tag) override;
    QString versaoDoAno(const QString &item) const override;

private:
    QString tratamentoContas();
    QString tratamentoC100();
    void geraArquivo();
};

extern TfrmGeraSpedPis *frmGeraSpedPis;
