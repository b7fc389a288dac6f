#include "finance/pagamentos/frm_ConsPagtoEfet.h"

#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

TfrmConsPagtoEfet::TfrmConsPagtoEfet(QWidget *parent)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent,
          Modelo{QStringLiteral("frmConsPagtoEfet"), QStringLiteral("Consulta Pagamentos Efetivados por Loja ou Todas"),
                 finance::pagamentos::colunasEfetivados(), 8, QString(), false, false})
{
}

TfrmConsPagtoEfet::~TfrmConsPagtoEfet() = default;

QString TfrmConsPagtoEfet::condicao() const
{
    return QStringLiteral("AND a.datpag <> ' '");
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
    pLojaCelula = c(0);
    pCnpj = c(1);
    pFornecedor = c(2);
    pNota = c(3);
    pSerie = c(4);
    pParcela = c(5);
    pVencimento = c(6);
    pValor = c(7);
    pIdParc = c(9);
    pDespesa = c(10);
    pBco = c(11);
    pAge = c(12);
    pConta = c(13);
    pPagto = c(14);
    pDoc = c(15);
    pVlPago = c(16);
    PublicEscolhido = true;
    close();
}
