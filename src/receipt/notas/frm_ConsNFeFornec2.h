#pragma once

#include "platform/sys/Money.h"
#include "receipt/notas/ConsNFeFornecBase.h"
#include "registries/janelas/Consulta.h"

// An item of the earlier note a bonus note's cost is taken from: the product, the quantity entered and the unit
// cost as stored.
struct ItemDeOrigem
{
    QString idProd;
    Money qtd;
    Money custo;
};

// What the bonus picker hands back: the chosen earlier note's access key (empty when none) and its items.
struct NotaDeOrigem
{
    QString chave;
    QList<ItemDeOrigem> itens;
};

// The supplier's-notes picker of a bonus note's conference: hands back the chosen earlier note's key and items.
// Declining the choice closes it with nothing chosen.
class TfrmConsNFeFornec2 : public TConsNFeFornecBase, public consulta::Devolve<NotaDeOrigem>
{
    Q_OBJECT
public:
    explicit TfrmConsNFeFornec2(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsNFeFornec2() override;

    // The chosen note's items; false after a failure (the items read before it stay) or when it has none.
    bool leItens();
    void Grid_ItemDblClick() override;
    // None when no note was chosen.
    std::optional<NotaDeOrigem> escolhida() const override;

protected:
    QList<int> larguras() const override;

private:
    QString m_chave; // the note whose items leItens reads
    QList<ItemDeOrigem> m_itens;
};
