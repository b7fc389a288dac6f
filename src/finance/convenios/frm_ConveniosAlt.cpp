/*
 * Edits an existing agreement, building on the fields, grid and data access inherited from
 * TConveniosEdicao. The second constructor fills the header fields, and FormShow reads the items
 * by the id found there, so the id must be set before the window is shown. Selecting a row copies
 * the item into the edit fields, while ColorButton1Click stores the validity dates on their own.
 */
#include "finance/convenios/frm_ConveniosAlt.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QToolButton>

namespace
{
const janelas::Falha FalhaGravacao{.local = QStringLiteral("ExecSql Convenios "),
                                   .texto = QStringLiteral("Erro de Gravação %1"),
                                   .titulo = QStringLiteral("Erro Gravando Tabela ")};
} // namespace

TfrmConveniosAlt::TfrmConveniosAlt(QWidget *parent, const janelas::MeiosJanela &m) : TConveniosEdicao(false, parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmConveniosAlt"));
    setWindowTitle(QStringLiteral("Alteração de Convênios"));
    connect(ColorButton1, &QToolButton::clicked, this, &TfrmConveniosAlt::ColorButton1Click);
    connect(StringGrid, &QTableView::clicked, this, &TfrmConveniosAlt::StringGridClick);
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmConveniosAlt::StringGridClick);
}

// Delegating first ensures that the base has created the fields before they are filled.
TfrmConveniosAlt::TfrmConveniosAlt(const Convenio &convenio, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmConveniosAlt(parent, m)
{
    edtId->setText(convenio.id);
    edtDescricao->setText(convenio.descricao);
    edtInicio->setText(convenio.inicio);
    edtFim->setText(convenio.fim);
}

TfrmConveniosAlt::~TfrmConveniosAlt() = default;

void TfrmConveniosAlt::FormShow()
{
    TFuncGerais::LimpaGrid(*StringGrid, 12);
    const int convenio = edtId->text().trimmed().toInt();
    QList<convenios::Item> itens;
    if (!janelas::passoBanco(this, FalhaGravacao, [&] { itens = sqlConvenios().itens(convenio); }))
        return;
    // The title row needs one extra: 15 items give 16 rows, and up to 11 fit in the minimum of 12.
    StringGrid->setRowCount(qMax(12, int(itens.size()) + 1));
    for (int i = 0; i < itens.size(); ++i)
    {
        const convenios::Item &it = itens[i];
        StringGrid->setRows(i + 1, {it.convenio, it.produto, it.descricao, br::formatFloat(FormatoValor, it.venda),
                                    br::formatFloat(FormatoValor, it.promo), it.qtdMaxima});
    }
}

void TfrmConveniosAlt::StringGridClick()
{
    const int r = StringGrid->Row();
    // The row is recorded before the check, so Public_Chave also follows a selected title or blank
    // row, while the edit fields keep the previous item.
    Public_Chave = r;
    if (r < 1 || StringGrid->Cells(ColIdProd, r).isEmpty())
        return;
    edtIdProd->setText(StringGrid->Cells(ColIdProd, r));
    edtDescProd->setText(StringGrid->Cells(ColDescricao, r));
    edtVenda->setText(StringGrid->Cells(ColVenda, r));
    edtVendaPromo->setText(StringGrid->Cells(ColPromo, r));
    edtQtdMax->setText(StringGrid->Cells(ColQtMax, r));
}

void TfrmConveniosAlt::ColorButton1Click()
{
    if (!Confirma(QStringLiteral("Deseja Alterar as Datas ?")))
        return;
    const QString inicio = dataInvertida(edtInicio->text());
    const QString fim = dataInvertida(edtFim->text());
    // The dates are compared as text, which relies on dataInvertida putting the year first, then
    // month and day: 20240201 sorts after 20240131. Equal dates are accepted. The length checks
    // are still needed, because two empty fields could compare as equal.
    if (fim < inicio || edtInicio->text().trimmed().size() < 6 || edtFim->text().trimmed().size() < 6)
    {
        Mensagem(QStringLiteral("Informe Corretamente as Datas"));
        edtInicio->setFocus();
        return;
    }
    const int convenio = edtId->text().trimmed().toInt();
    if (janelas::passoBanco(this, FalhaGravacao, [&] { sqlConvenios().alteraValidade(convenio, inicio, fim); }))
        Mensagem(QStringLiteral("Validade Alterada"));
}
