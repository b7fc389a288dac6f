/*
 * Edits the authorisation level of each terminal routine in a three-column grid of id, description
 * and level. FormShow loads the rows and spells each stored letter out as a level text. A click on
 * a level cell lays one shared combo box over it, and the choice goes back into the grid, which is
 * the only place the edits live until saving. btnGravarClick then cuts each level to its first
 * letter again and writes all rows in one step. m_linha ties the combo box to the row being
 * edited.
 */
#include "pos/operadores/frm_PdvRotinas.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/operadores/dados/OperadoresSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Entry i begins with letter i of LetrasNiveis. Both must keep the same order and length, because
// an index found in one is used in the other.
const QStringList Niveis = {QStringLiteral("O-Operador"), QStringLiteral("S-Supervisor"), QStringLiteral("G-Gerente"),
                            QStringLiteral("D-Diretoria"), QStringLiteral("N-Não Pede Autorização")};
const QString LetrasNiveis = QStringLiteral("OSGDN");
constexpr int ColNivel = 2;

// "S" is found at index 1 and gives "S-Supervisor". The size test matters because indexOf finds an
// empty text at 0 and "GD" at 2; such values, and unknown letters, are shown as stored.
QString nivelDaLetra(const QString &letra)
{
    const int i = LetrasNiveis.indexOf(letra);
    return letra.size() == 1 && i >= 0 ? Niveis[i] : letra;
}
} // namespace

TfrmPdvRotinas::TfrmPdvRotinas(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmPdvRotinas"));
    setWindowTitle(QStringLiteral(" Define Nível de Autorização por Função no PDV"));
    resize(700, 520);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setColCount(3);
    StringGrid1->setFixedCols(1);
    // A child of the viewport, so that the cell rectangles of visualRect can be used directly as
    // its geometry.
    cbbFuncao = new QComboBox(StringGrid1->viewport());
    cbbFuncao->addItems(Niveis);
    cbbFuncao->setVisible(false);
    // Rows take the combo box's natural height, so that it covers a cell without being squeezed.
    StringGrid1->verticalHeader()->setDefaultSectionSize(cbbFuncao->sizeHint().height());
    StringGrid1->setOnDrawCell(
        [this](QPainter &p, int col, int row, const QRect &rect)
        {
            if (row == 0)
            {
                TFuncGerais::DesenhaGrid(*StringGrid1, col, row, rect, p);
                return;
            }
            p.fillRect(rect, row % 2 ? QColor(223, 248, 249) : QColor(166, 242, 245));
            p.setPen(Qt::black);
            p.drawText(rect.adjusted(1, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, StringGrid1->Cells(col, row));
        });
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(StringGrid1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnFechar);
    raiz->addLayout(botoes);

    connect(StringGrid1, &::StringGrid::celulaClicada, this, &TfrmPdvRotinas::StringGrid1SelectCell);
    connect(cbbFuncao, &QComboBox::activated, this, &TfrmPdvRotinas::cbbFuncaoChange);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmPdvRotinas::btnGravarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
    // Leaving the combo box by any other way than choosing an entry also commits the text it
    // shows.
    OnExit(cbbFuncao, [this](QObject *) { cbbFuncaoChange(); });
}

void TfrmPdvRotinas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmPdvRotinas::FormShow()
{
    TFuncGerais::LimpaGrid(*StringGrid1, 2);
    janelas::montaTitulos(StringGrid1, {{" Id", 60}, {" Função", 360}, {" Autorização", 230}});
    cbbFuncao->setVisible(false);
    janelas::passoBanco(this, {.local = QStringLiteral("BuscaSQL, Usuário PDV")},
                        [&]
                        {
                            janelas::conecta(this);
                            int n = 0;
                            for (const QStringList &r : operadores::rotinas(meios().banco.conexao()))
                            {
                                ++n;
                                // Row 0 holds the titles, so record n goes to row n and needs n +
                                // 1 rows: with two rows the first record fits and the second makes
                                // the grid grow to three.
                                if (n >= StringGrid1->RowCount())
                                    StringGrid1->setRowCount(n + 1);
                                StringGrid1->setRows(n, {r[0], r[1], nivelDaLetra(r[2])});
                            }
                        });
}

void TfrmPdvRotinas::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

void TfrmPdvRotinas::StringGrid1SelectCell(int col, int row)
{
    // Only level cells below the title row open the list; ids and descriptions are not edited.
    if (col != ColNivel || row < 1 || row >= StringGrid1->RowCount())
        return;
    m_linha = row;
    // The model does not count the title row, so grid row 1 is model row 0.
    const QRect r = StringGrid1->visualRect(StringGrid1->gridModel()->index(row - 1, col));
    cbbFuncao->setGeometry(r.x(), r.y(), r.width() + 1, r.height() + 1);
    cbbFuncao->setVisible(true);
    cbbFuncao->setEnabled(true);
    cbbFuncao->setFocus();
    cbbFuncaoEnter();
}

void TfrmPdvRotinas::cbbFuncaoEnter()
{
    // Finds the entry by the cell's first letter; an empty cell or an unknown letter falls to
    // entry 0. The chosen text is written to the cell at once, even before the user picks
    // anything.
    const int i = LetrasNiveis.indexOf(StringGrid1->Cells(ColNivel, m_linha).left(1));
    cbbFuncao->setCurrentIndex(i < 0 || StringGrid1->Cells(ColNivel, m_linha).isEmpty() ? 0 : i);
    StringGrid1->setCells(ColNivel, m_linha, cbbFuncao->currentText());
}

void TfrmPdvRotinas::cbbFuncaoChange()
{
    // Hiding the combo box can make it lose the focus and bring this method in again; the isHidden
    // test then stops a second write. Row 0 is refused because m_linha is 0 until a cell is
    // chosen.
    if (m_linha >= 1 && !cbbFuncao->isHidden())
        StringGrid1->setCells(ColNivel, m_linha, cbbFuncao->currentText());
    cbbFuncao->setVisible(false);
    StringGrid1->setFocus();
}

void TfrmPdvRotinas::btnGravarClick()
{
    if (!TFuncGerais::ConfirmaNovo(QStringLiteral("Deseja Gravar ?")))
        return;
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    QList<operadores::Rotina> rotinas;
    // Every row with an id is collected, changed or not, so all of them get today's date. Rows
    // with a blank id, such as the empty one of a grid without records, are skipped. "G-Gerente"
    // is stored as "G".
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (!StringGrid1->Cells(0, r).trimmed().isEmpty())
            rotinas << operadores::Rotina{TFuncGerais::So_NumerosT(StringGrid1->Cells(0, r)).toInt(),
                                          StringGrid1->Cells(1, r), StringGrid1->Cells(ColNivel, r).left(1)};
    // the log takes the window's own words, not the database's
    const janelas::Falha falha{.local = QStringLiteral("BuscaSQL, Usuário PDV"),
                               .texto = QStringLiteral("Problemas Conexão c/Banco de Dados"),
                               .titulo = QStringLiteral("Banco"),
                               .tituloDetalhe = QStringLiteral("Banco"),
                               .desconecta = false,
                               .textoRegistro = QStringLiteral("Usuário PDV")};
    // On failure the window stays open with the edits still in the grid, so the user can try
    // again.
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 janelas::conecta(this);
                                 operadores::gravaRotinas(meios().banco.conexao(), rotinas, hoje);
                             }))
        return;
    Mensagem(QStringLiteral("Gravado com Sucesso"));
    close();
}
