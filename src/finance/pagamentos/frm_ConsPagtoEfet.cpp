#include "finance/pagamentos/frm_ConsPagtoEfet.h"

#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

TfrmConsPagtoEfet::TfrmConsPagtoEfet(QWidget *parent, const janelas::MeiosJanela &m)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{QStringLiteral("frmConsPagtoEfet"), QStringLiteral("Consulta Pagamentos Efetivados por Loja ou Todas"),
                 finance::pagamentos::colunasEfetivados(), 8, QString(), false, false})
{
}

TfrmConsPagtoEfet::~TfrmConsPagtoEfet() = default;

finance::pagamentos::Selecao TfrmConsPagtoEfet::selecao() const
{
    return {.lista = finance::pagamentos::Lista::Pagos};
}

QStringList TfrmConsPagtoEfet::celulas(const finance::pagamentos::TituloLido &t) const
{
    return finance::pagamentos::celulasTitulo(t, {QStringLiteral("OK"), QString::number(t.idParc), t.despRec, t.bco,
                                                  t.ag, t.cc, TFuncGerais::RetornaStringData(t.datpag), t.doc,
                                                  finance::pagamentos::valorGrade(t.vlpago)});
}

void TfrmConsPagtoEfet::StringGridDblClick(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(1, row).trimmed().isEmpty())
        return;
    const auto c = [this, row](int col) { return StringGrid->Cells(col, row).trimmed(); };
    m_escolhido = TituloEfetivado{
        {c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(10), c(0)}, c(9), c(11), c(12), c(13), c(14), c(15), c(16)};
    close();
}
