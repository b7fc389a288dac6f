#pragma once

#include "sped/execucao/GeracaoSpedPis.h"
#include "sped/geracao/comum/frm_GeraSpedBase.h"

// "Gera Sped de Contribuições - Pis e Cofins": the monthly EFD-Contribuições file of one store.
class TfrmGeraSpedPis : public sped::geracao::TfrmGeraSpedBase
{
    Q_OBJECT
public:
    // Item rows of the month's notes fetched per round trip: a month of a million rows is never held at once.
    static constexpr int LinhasNotasPorViagem = sped::execucao::GeracaoSpedPis::LinhasNotasPorViagem;

    explicit TfrmGeraSpedPis(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmGeraSpedPis() override;

    sped::execucao::GeracaoSpedPis m_geracao{m_contexto, this};
    sped::geracao::ExecucaoPis &run = m_geracao.run;
    epc::TDOVaSPEDPisCofins &DOVaSPEDPisCofins1 = m_geracao.DOVaSPEDPisCofins1;
    sped::geracao::BlocosPis &blocos = m_geracao.blocos;

    sped::execucao::GeracaoSped &geracao() override { return m_geracao; }
    void Btc3Click() override;
    // The run's database reads in their order, each statement with its values written in (as psql takes it), for
    // the chosen store and period: what a benchmark compares the run with.
    QStringList consultas();
};
