#pragma once

#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/execucao/GeracaoSped.h"
#include "sped/execucao/comum/NfceSped.h"
#include "sped/execucao/fiscal/BlocosFiscal.h"

namespace sped::execucao
{
// The month of one store as its EFD ICMS/IPI file, with the stock inventory of a frozen stock position when asked.
class GeracaoSpedFiscal : public GeracaoSped
{
public:
    // The year items of the file's layout versions.
    static const QStringList Anos;
    // The inventory options, their position being the option.
    static const QStringList OpcoesInventario;
    static const QStringList MotivosInventario;

    explicit GeracaoSpedFiscal(ContextoSped &contexto, Acompanhamento *acompanhamento = nullptr);

    // Beside the month: the inventory option (0 none, 1 unit cost, 2 average cost, 3 fiscal cost), its reason as
    // the file takes it ("01 Final de Período") and the date of the frozen stock position as typed.
    struct Inventario
    {
        int opcao = 0;
        QString motivo = MotivosInventario.first();
        QString data;
    } inventario;

    geracao::ExecucaoFiscal run;
    efd::TDOVaSPEDFiscal DOVaSPEDFiscal1;
    geracao::BlocosFiscal blocos{run, DOVaSPEDFiscal1};
    geracao::LeitorNfce nfce; // holds DoVaNFe1
    // Documents of block C held in memory during the run; the others are written ahead as they come.
    int documentosEmMemoria = 1000;

    ExecucaoSped &execucao() override { return run; }
    QStringList anos() const override { return Anos; }
    QString versaoDoAno(const QString &item) const override;
    efd::TDOVaVersaoLeiauteSPEDFiscal AnoToVersao() const;

    void limpa() override;
    bool confere() override;
    // With an inventory asked for, the stock position's date was given.
    bool confereInventario();
    Resultado executa() override;

    // The NFC-e folder of the period through the intake; false when a file stopped the run.
    bool varreNfce();
    Lido leituraContas() override;
    Lido leituraNotas() override;
    // The stock position's rows counted on the chosen date; the position itself, at the chosen cost.
    Lido leituraContaInventario();
    Lido leituraInventario();
    Consulta consultaContas() override;
    Consulta consultaNotas() override;
    Consulta consultaContaInventario();
    Consulta consultaInventario();

protected:
    void faltasDeCadastro(QStringList &faltas) override;

private:
    void corre();
    QString dataInventario() const;
    geracao::LeituraSped::Binds estoque() const;
    Lido tratamentoContas();
    Lido tratamentoContaInv();
    Lido tratamentoC100();
    Lido tratamentoBuscaInv();
    void geraArquivo();
    // What the NFC-e intake adds for this run: block C with its C190 groups and the FCP debits.
    EntradaNfce entradaNfce();
    void falhaNfce(const QString &lArquivo, const QString &texto);
};
} // namespace sped::execucao
