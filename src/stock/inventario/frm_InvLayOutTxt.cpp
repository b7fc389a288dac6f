/*
 * Supplies what is particular to fixed-width layouts in the registry window, where fields are
 * given by start and end positions. Stored layouts become twelve-column rows in linhas, and Clicou
 * copies a chosen row back into the fields. Before a save, valida checks the name, the order of
 * the positions and the width of the date, and may itself change the date format that grava then
 * stores. The column order is shared by the titles, linhas and Clicou.
 */
#include "stock/inventario/frm_InvLayOutTxt.h"

#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/Coletor.h"
#include "stock/inventario/dados/InventarioSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

using namespace inventario;

TfrmInvLayOutTxt::TfrmInvLayOutTxt(QWidget *parent) : TLayOutColetor(false, parent), CamposLayoutFixo(this)
{
    setObjectName(QStringLiteral("frmInvLayOutTxt"));
    setWindowTitle(QStringLiteral("Cadastro de LayOuts de Arquivos de Coletores"));
    // positions beside the name; the date format under it, followed by the date and collector positions
    const auto campos = camposLayout();
    // Row 0 has the name in column 0, so the first six fields take columns 1 to 6; the rest start
    // again at column 0 of row 1. Index 5 lands on row 0, column 6, and index 10 on row 1, column
    // 4.
    for (int i = 0; i < campos.size(); ++i)
        poe(campos[i].first, campos[i].second, i < 6 ? 0 : 1, i < 6 ? i + 1 : i - 6);
    m_campos->setColumnStretch(7, 1);
    StringGrid->setColCount(12);
    janelas::montaTitulos(StringGrid, {{" LauOyt", 220}, {" Ean Ini", 70}, {" Ean Fim", 70}, {" Qtd.Ini", 70},
                                       {" Qtd.Fim", 70}, {" Frac.Ini", 70}, {" Frac.Fim", 70}, {" Tipo Data", 100},
                                       {" Data Ini", 60}, {" Data Fim", 60}, {" Col. Ini", 60}, {" Col. Fim", 60}});
    FormCreate();
}

TfrmInvLayOutTxt::~TfrmInvLayOutTxt() = default;

QList<QWidget *> TfrmInvLayOutTxt::campos() const
{
    return {edtEanIni, edtEanFim, edtQtdIni, edtQtdFim, edtFraIni, edtFraFim, cmbFormatoData,
            edtDataIni, edtDataFim, edtColIni, edtColFim};
}

QList<QLineEdit *> TfrmInvLayOutTxt::limpaNoNovo() const
{
    return posicoes();
}

QString TfrmInvLayOutTxt::falhaGravacao(const QString &erro) const
{
    return QStringLiteral("Sem Conexão ") + erro;
}

QList<QStringList> TfrmInvLayOutTxt::linhas(InventarioSql &dados)
{
    QList<QStringList> out;
    for (const LayoutFixoReg &r : dados.layoutsFixos())
    {
        const LayoutFixo &l = r.l;
        QStringList c{r.nome};
        for (int v : {l.iniEan, l.fimEan, l.iniQtd, l.fimQtd, l.iniFra, l.fimFra})
            c << QString::number(v);
        // The format goes in as its stored text and takes column 7, between the two runs of
        // positions.
        c << r.formatoTexto;
        for (int v : {l.iniData, l.fimData, l.iniCol, l.fimCol})
            c << QString::number(v);
        out << c;
    }
    return out;
}

void TfrmInvLayOutTxt::Clicou(int linha)
{
    if (linha < 1 || linha >= StringGrid->RowCount())
        return;
    edtNome->setText(StringGrid->Cells(0, linha));
    const QList<QLineEdit *> pos = limpaNoNovo();
    // Grid column for each position field, in the order limpaNoNovo returns them. Column 7 is
    // skipped because it holds the date format, and a new position field needs an entry here too.
    static const int colunas[] = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11};
    for (int i = 0; i < pos.size(); ++i)
        pos[i]->setText(StringGrid->Cells(colunas[i], linha));
    cmbFormatoData->setCurrentIndex(numeroFormato(StringGrid->Cells(7, linha)) - 1);
}

bool TfrmInvLayOutTxt::Posicoes()
{
    const QLineEdit *pares[][2] = {{edtEanIni, edtEanFim}, {edtQtdIni, edtQtdFim}, {edtFraIni, edtFraFim},
                                   {edtDataIni, edtDataFim}, {edtColIni, edtColFim}};
    // Equal positions pass, since a field may be one character wide: 5 to 5 is accepted, 5 to 4 is
    // refused. The first bad pair ends the check.
    for (const auto &p : pares)
        if (digitos(p[1]) < digitos(p[0]))
        {
            Mensagem(QStringLiteral("Posição Final Maior que Inicial"), QStringLiteral("Inclusão de LayOut"));
            return false;
        }
    return true;
}

bool TfrmInvLayOutTxt::valida()
{
    if (!nomeValido() || !nomeLivre() || !Posicoes())
        return false;
    // Both date positions at zero mean the file has no date. The format is then forced to index 6,
    // whatever was selected, and the width check is skipped.
    if (digitos(edtDataIni) == 0 && digitos(edtDataFim) == 0)
    {
        cmbFormatoData->setCurrentIndex(6);
        return true;
    }
    // Both ends belong to the field, hence the + 1: positions 11 to 18 span 8 characters. Posicoes
    // has already ruled out an end before its start, so the span is at least 1.
    const int vao = digitos(edtDataFim) - digitos(edtDataIni) + 1;
    if (vao != larguraData(cmbFormatoData->currentIndex() + 1))
    {
        Mensagem(QStringLiteral("Número de Bytes incompatível com Formato da Data"));
        edtDataIni->setFocus();
        return false;
    }
    return true;
}

void TfrmInvLayOutTxt::grava(InventarioSql &dados)
{
    dados.gravaLayout(pBotao, LayoutFixoReg{edtNome->text(), layoutDosCampos(), cmbFormatoData->currentText()});
}
