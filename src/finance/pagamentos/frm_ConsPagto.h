#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"
#include "registries/janelas/Consulta.h"

// The payable the look-up hands back, its cells as listed.
struct TituloConsultado
{
    QString cnpj, fornecedor, nota, serie, parcela, vencimento, valor, despesa, lojaCelula;
};

// The title into the fields of the windows that settle or reverse it, named alike in both.
template <class Janela> void mostraTitulo(Janela &janela, const TituloConsultado &t)
{
    janela.edtCnpj->setText(t.cnpj);
    janela.edtRazao->setText(t.fornecedor);
    janela.edtNota->setText(t.nota);
    janela.edtSerie->setText(t.serie);
    janela.edtParcela->setText(t.parcela);
    janela.edtVencimento->setText(t.vencimento);
    janela.edtValor->setText(t.valor);
}

// "Consulta Pagamentos por Loja ou Todas": the open payables of a period (of one supplier when its caller asks for
// one, doFornecedor); a double click hands the row back, authorised ones only while the chain's authorisation
// switch is on.
class TfrmConsPagto : public finance::pagamentos::TfrmSelecaoTitulos, public consulta::Devolve<TituloConsultado>
{
    Q_OBJECT
public:
    explicit TfrmConsPagto(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsPagto() override;

    bool PublicAutorizado = false;
    QString pLojaCelula, pCnpj, pFornecedor, pNota, pSerie, pParcela, pVencimento, pValor, pDespesa;

    // Opened from a payment on the supplier it shows (its CNPJ as typed; a blank or short one lists every supplier).
    void doFornecedor(const QString &cnpj) { m_cnpj = cnpj; }
    void FormShow() override;
    void StringGridDblClick(int row);
    std::optional<TituloConsultado> escolhida() const override;

protected:
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void escolhe(int row) override { StringGridDblClick(row); }

private:
    QString cnpjFiltro() const;
    QString m_cnpj;
};
