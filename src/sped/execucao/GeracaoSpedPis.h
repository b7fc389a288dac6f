#pragma once

#include "sped/epc/DOVaSpedPisCofins.h"
#include "sped/execucao/GeracaoSped.h"
#include "sped/execucao/comum/NfceSped.h"
#include "sped/execucao/pis/BlocosPis.h"

namespace sped::execucao
{
// The month of one store as its EFD-Contribuições file.
class GeracaoSpedPis : public GeracaoSped
{
public:
    // Item rows of the month's notes fetched per round trip: a month of a million rows is never held at once.
    static constexpr int LinhasNotasPorViagem = 10000;
    // The year items of the file's layout versions.
    static const QStringList Anos;

    explicit GeracaoSpedPis(ContextoSped &contexto, Acompanhamento *acompanhamento = nullptr);

    geracao::ExecucaoPis run;
    epc::TDOVaSPEDPisCofins DOVaSPEDPisCofins1;
    geracao::BlocosPis blocos{run, DOVaSPEDPisCofins1};
    geracao::LeitorNfce nfce; // holds DoVaNFe1

    ExecucaoSped &execucao() override { return run; }
    QStringList anos() const override { return Anos; }
    QString versaoDoAno(const QString &item) const override;

    void limpa() override;
    bool confere() override;
    Resultado executa() override;

    // The run's database reads in their order, each statement with its values written in (as psql takes it), for
    // the chosen store and period: what a benchmark compares the run with.
    QStringList consultas();
    Lido leituraContas() override;
    Lido leituraNotas() override;
    Consulta consultaContas() override;
    Consulta consultaNotas() override;

private:
    void corre();
    Lido tratamentoContas();
    Lido tratamentoC100();
    // The entry items of the products the month's returns of goods bought gave back, for the credit they take back.
    Consulta consultaDevolucoes();
    Lido leituraDevolucoes();
    void geraArquivo();
    void adiantaBlocoC();
    // What the NFC-e intake adds for this run: block C with its C175 summaries, written ahead.
    EntradaNfce entradaNfce();
    void falhaNfce(const QString &lArquivo, const QString &texto);
};
} // namespace sped::execucao
