#pragma once

#include "invoicing/issuing/vendas/EmissaoSaida.h"
#include "receipt/notas/frm_ConsNFeFornec.h"

#include <QList>
#include <QStringList>
#include <functional>

class QLabel;

// The return of goods to a supplier: the items come from notes the store received from that supplier, chosen in
// the received-note pickers; the returned quantities may be changed in the grid, which recomputes value and taxes
// in proportion. The note references the access key of every chosen note.
class TfrmNFeDevolucao : public TEmissaoSaida
{
    Q_OBJECT
public:
    explicit TfrmNFeDevolucao(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeDevolucao() override;

    QLineEdit *edt_Referenciada = nullptr;
    QLabel *lblNotasAnexadas = nullptr;

    // The cell being edited (row 0: none) and whether a digit was typed since the last Enter.
    int PublicLinha = 0;
    int PublicColuna = 0;
    bool PublicEntrada = false;

    // What the note pickers hand back: the chosen note's key (empty when none) and the marked items, laid out like
    // the item grid.
    using NotaEscolhida = NotaParaDevolucao;
    // Opens the supplier's received-note pickers over the window (on its means): the window, supplier CNPJ digits,
    // store code, name.
    using SeletorNotas =
        std::function<NotaEscolhida(TfrmNFeDevolucao *, const QString &, const QString &, const QString &)>;
    // The pickers in use: those of goods receipt unless a test put its own choice here.
    static SeletorNotas &seletorNotas();
    // The supplier's received-notes picker and its items picker.
    static NotaEscolhida seletorRecepcao(TfrmNFeDevolucao *dono, const QString &cnpj, const QString &loja,
                                         const QString &razao);

    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    bool Validacoes() override;
    void Btc1Click() override;
    void Btc4Click() override;
    int Busca_NFeRef(const QString &chave);
    int BuscaItem();
    void Grid_ItemSelectCell(int coluna, int linha, bool &podeSelecionar);
    void Grid_ItemKeyPress(QChar &Key);
    // The row held in PublicLinha after its quantity cells changed; false when its units come to 0.
    bool RecalculaLinha();
    // The row's unit value and taxes for its new units and value.
    bool RecalculaImpostos(Money units, Money value, int row);

protected:
    Perfil perfil() const override;
    void aoAbrir() override;
    bool prossegue() override;
    bool regimeAceito() override { return true; }
    bool conferePagamento() override;
    bool antesDeEnviar() override;
    QString perguntaExclusao() const override { return QStringLiteral("Deseja Excluir o Item ?"); }
    QString semNumero() const override { return QStringLiteral("Não foi Possível Ler Número da da NFe na Loja"); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool testaCnpj(const QString &texto);
    bool m_digitavel = false;
    void reescreveChaves();
};
