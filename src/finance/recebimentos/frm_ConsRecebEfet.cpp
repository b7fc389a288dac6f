#include "finance/recebimentos/frm_ConsRecebEfet.h"

#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

TfrmConsRecebEfet::TfrmConsRecebEfet(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmConsPagtoEfet(parent, m,
                        Modelo{QStringLiteral("frmConsRecebEfet"),
                               QStringLiteral("Consulta Recebimentos Efetivados por Loja ou Todas"),
                               finance::pagamentos::colunasEfetivados(), 8,
                               QStringLiteral("Duplo Click sobre o Item a Ser Selecionado para transportá-lo "
                                              "para Tela de Estorno"),
                               false, false})
{
}

TfrmConsRecebEfet::~TfrmConsRecebEfet() = default;

finance::pagamentos::Selecao TfrmConsRecebEfet::selecao() const
{
    return {.lista = finance::pagamentos::Lista::Recebidos};
}

QStringList TfrmConsRecebEfet::celulas(const finance::pagamentos::TituloLido &t) const
{
    return finance::pagamentos::celulasTitulo(
        t, {t.datpag.trimmed().size() >= 5 ? QStringLiteral("OK") : QStringLiteral(" "), QString::number(t.idParc),
            t.despRec, t.bco, t.ag, t.cc, TFuncGerais::RetornaStringData(t.datpag), t.doc, t.vlpago.toString(2)});
}
