#pragma once

#include "receipt/notas/ConsNFeFornecBase.h"
#include "registries/janelas/Consulta.h"

// What the return picker hands back: the chosen note's access key (empty when none) and the items marked in it, in
// the items picker's order, each with that picker's columns 1 to 82 (0 the product id, 8 the return CFOP).
struct NotaParaDevolucao
{
    QString chave;
    QList<QStringList> linhas;
};

// The supplier's-notes picker of the return-to-supplier NF-e: after the choice it opens the items picker and hands
// back the note's key and the items marked there.
class TfrmConsNFeFornec : public TConsNFeFornecBase, public consulta::Devolve<NotaParaDevolucao>
{
    Q_OBJECT
public:
    explicit TfrmConsNFeFornec(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsNFeFornec() override;

    void Grid_ItemDblClick() override;
    // None when no note was chosen.
    std::optional<NotaParaDevolucao> escolhida() const override;

protected:
    QList<int> larguras() const override;

private:
    QList<QStringList> m_itens;
};
