/*
 * Shows the stores in a grid and lets the user mark rows, while the send button only answers with
 * a message. FormShow fills the grid from the database; a click on a cell or a key press caught by
 * the event filter both end in alternaMarca, which flips the mark. The mark lives only in the
 * grid's last column, so refilling the grid clears it.
 */
#include "pos/carga/frm_CargaPdv.h"

#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/carga/CargaPdv.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCargaPdv::TfrmCargaPdv(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmCargaPdv"));
    setWindowTitle(QStringLiteral(" Carga de Produtos p/ PDvs"));
    resize(700, 480);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(5);
    pos::desenhaGrade(StringGrid1);
    // Key presses on the grid reach eventFilter before the grid handles them, which lets Enter and
    // Space mark a row.
    StringGrid1->installEventFilter(this);
    Btc1 = new QPushButton(QStringLiteral("Envia Carga p/ PDVs - Lojas"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(StringGrid1, 1);
    raiz->addLayout(botoes);
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    connect(StringGrid1, &::StringGrid::celulaClicada, this, [this](int, int row) { alternaMarca(row); });
    FormCreate();
}

TfrmCargaPdv::~TfrmCargaPdv() = default;

void TfrmCargaPdv::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmCargaPdv::FormShow()
{
    janelas::montaTitulos(StringGrid1,
                          {{" Id", 40}, {" Cnpj", 130}, {" Loja", 250}, {" Regime", 70}, {" Envia p/ Loja", 100}});
    janelas::passoBanco(this, {.local = QStringLiteral("Erro Select Lojas, TfrmCargaPdv")},
                        [&]
                        {
                            int n = 0;
                            for (const QStringList &loja : carga::lojas(meios().banco))
                            {
                                ++n;
                                // One row more than the stores read so far, because row 0 holds
                                // the titles. With no stores the row count is left as it was.
                                StringGrid1->setRowCount(n + 1);
                                // The four texts of the store fill columns 0 to 3; the empty fifth
                                // clears the mark.
                                StringGrid1->setRows(n, loja + QStringList{QString()});
                            }
                        });
}

void TfrmCargaPdv::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

void TfrmCargaPdv::alternaMarca(int row)
{
    // Row 0 is the title row, and a row without an id holds no store, so neither can be marked.
    if (row < 1 || row >= StringGrid1->RowCount() || StringGrid1->Cells(0, row).isEmpty())
        return;
    StringGrid1->setCells(4, row, StringGrid1->Cells(4, row).isEmpty() ? QStringLiteral("OK") : QString());
}

bool TfrmCargaPdv::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == StringGrid1 && event->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)
        {
            alternaMarca(StringGrid1->Row());
            // Answering true consumes the key, so the grid does not act on it as well.
            return true;
        }
    }
    return TFormBase::eventFilter(obj, event);
}

void TfrmCargaPdv::Btc1Click()
{
    Mensagem(QStringLiteral("Rotina não Liberada p/ Usuário Normal"));
}
