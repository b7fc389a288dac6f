/*
 * Supplies what is particular to delimited layouts in the registry window. The constructor places
 * the inherited fields and sets up the grid, linhas turns stored layouts into grid rows, Clicou
 * takes a row back into the fields, and valida checks them before grava hands them to
 * InventarioSql. The grid's column order ties linhas, Clicou and the titles together, so a change
 * to one needs the same change in the others.
 */
#include "stock/inventario/frm_InvLayOutDel.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/Coletor.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace inventario;

TfrmInvLayOutDel::TfrmInvLayOutDel(QWidget *parent) : TLayOutColetor(true, parent), CamposLayoutDelimitado(this)
{
    setObjectName(QStringLiteral("frmInvLayOutDel"));
    setWindowTitle(QStringLiteral("Cadastro de LayOuts de Arquivo de Coletores Delimitados"));
    lblAtencao = new QLabel(
        QStringLiteral("ATENÇÃO: Se o primeiro caracter não for o Delimitador devemos contar a partir de ZERO e não UM."),
        this);
    lblAtencao->setStyleSheet(QStringLiteral("color: red"));
    int coluna = 1;
    for (const auto &[rotulo, w] : camposLayout())
        poe(rotulo, w, 0, coluna++);
    m_campos->addWidget(lblAtencao, 2, 0, 1, 6);
    m_campos->setColumnStretch(5, 1);
    StringGrid->setColCount(5);
    janelas::montaTitulos(StringGrid, {{" LauOyt", 220}, {" Ean Pos", 70}, {" Qtd.Pos", 70}, {" Delimitador", 100},
                                       {" Separador Decimal", 120}});
    // Comes last, once the fields and grid columns exist. Called here and not in the base
    // constructor, its virtual calls can reach this class's overrides.
    FormCreate();
}

TfrmInvLayOutDel::~TfrmInvLayOutDel() = default;

QList<QWidget *> TfrmInvLayOutDel::campos() const
{
    return {edtPosEan, edtPosQtd, cmbDelimitador, cmbVirgPonto};
}

QList<QLineEdit *> TfrmInvLayOutDel::limpaNoNovo() const
{
    return {edtPosEan, edtPosQtd};
}

QString TfrmInvLayOutDel::falhaGravacao(const QString &) const
{
    return janelas::SemConexao;
}

QList<QStringList> TfrmInvLayOutDel::linhas(InventarioSql &dados)
{
    QList<QStringList> out;
    for (const LayoutDelReg &r : dados.layoutsDelimitados())
        out << QStringList{r.nome, QString::number(r.l.posEan), QString::number(r.l.posQtd),
                           delimitadores().value(r.l.delimitador), separadoresDecimais().value(r.l.virgPonto)};
    return out;
}

void TfrmInvLayOutDel::Clicou(int linha)
{
    // Row 0 holds the titles, so data rows start at 1.
    if (linha < 1 || linha >= StringGrid->RowCount())
        return;
    edtNome->setText(StringGrid->Cells(0, linha));
    edtPosEan->setText(StringGrid->Cells(1, linha));
    edtPosQtd->setText(StringGrid->Cells(2, linha));
    // The combos are set from the digits in the cell's text, not by matching the text. What does
    // not convert counts as 0, and qBound keeps the index in range: a 7 would select 3 in the
    // first combo and 1 in the second.
    const int d = TFuncGerais::So_NumerosT(StringGrid->Cells(3, linha)).toInt();
    const int v = TFuncGerais::So_NumerosT(StringGrid->Cells(4, linha)).toInt();
    cmbDelimitador->setCurrentIndex(qBound(0, d, 3));
    cmbVirgPonto->setCurrentIndex(qBound(0, v, 1));
}

bool TfrmInvLayOutDel::valida()
{
    if (!nomeValido())
        return false;
    // The texts are compared, so two empty fields are refused just as two equal positions are.
    if (edtPosEan->text() == edtPosQtd->text())
    {
        Mensagem(QStringLiteral("Informe a Posição da Quantidade Informada"), QStringLiteral("LayOut Coletor"));
        return false;
    }
    return nomeLivre();
}

void TfrmInvLayOutDel::grava(InventarioSql &dados)
{
    dados.gravaLayout(pBotao, LayoutDelReg{edtNome->text(), layoutDosCampos()});
}
