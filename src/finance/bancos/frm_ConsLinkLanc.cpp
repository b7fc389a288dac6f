/*
 * Shows the links between a bank's entry codes and the store's own in a grid and hands the
 * selected one back to the caller. The bank is set by the second constructor; FormShow reads its
 * links inside a database step, fills the grid and selects the first row. StringGridClick copies
 * the current row into the fields at the top, and escolhida answers from those fields, not from
 * the grid, so they must follow the row before the window closes.
 */
#include "finance/bancos/frm_ConsLinkLanc.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/dados/ExtratoSql.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace
{
const QString LocalConsLinkLanc = QStringLiteral("Erro Select frm_ConsLinkLanc, ConsLinkLanc");
constexpr int LinhasConsLinkLanc = 13;
} // namespace

TfrmConsLinkLanc::TfrmConsLinkLanc(QWidget *parent, const janelas::MeiosJanela &m)
    // a row reached with the arrow keys is the chosen one too
    : TConsultaLista(parent, m, Toma::AoMover, Fecha::DuploCliqueOuEsc)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
}

// The delegated constructor runs setupUi first, so the two fields exist by the time the bank's
// code and name are written to them.
TfrmConsLinkLanc::TfrmConsLinkLanc(const QString &banco, const QString &nomeBanco, QWidget *parent,
                                   const janelas::MeiosJanela &m)
    : TfrmConsLinkLanc(parent, m)
{
    m_doBanco = true;
    edtBanco->setText(banco);
    edtNomeBanco->setText(nomeBanco);
}

TfrmConsLinkLanc::~TfrmConsLinkLanc() = default;

void TfrmConsLinkLanc::setupUi()
{
    setObjectName(QStringLiteral("frmConsLinkLanc"));
    setWindowTitle(QStringLiteral("Consulta Código de Lançamentos Relacionados ao Banco"));
    resize(780, 460);
    auto novo = [this](int limite, int largura)
    {
        auto *e = new QLineEdit(this);
        setMaxLength(e, limite);
        e->setReadOnly(true);
        // A width of 0 leaves the field free to grow: the three descriptions sit in column 2,
        // which takes the spare width.
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    edtBanco = novo(4, 60);
    edtNomeBanco = novo(40, 0);
    edtIdLanBco = novo(4, 60);
    edtDescLanBco = novo(30, 0);
    edtIdLan = novo(4, 60);
    edtDescLan = novo(30, 0);
    criaLista();
    StringGrid->setOnDrawCell({}); // this list keeps the plain drawing it always had
    StringGrid->setColCount(4);
    StringGrid->setRowCount(LinhasConsLinkLanc);
    janelas::montaTitulos(StringGrid,
                          {{" Cód.Lancto", 70}, {" Descrição", 280}, {" Nosso Cód.", 70}, {"  Descrição", 280}});
    lblDica = new QLabel(QStringLiteral("Pressione ESC ou Duplo Click sobre o Código de Lançamento a ser Transportado"),
                         this);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Banco"), this), 0, 0);
    g->addWidget(edtBanco, 0, 1);
    g->addWidget(edtNomeBanco, 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Lançamento do Banco"), this), 1, 0);
    g->addWidget(edtIdLanBco, 1, 1);
    g->addWidget(edtDescLanBco, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Nosso Lançamento"), this), 2, 0);
    g->addWidget(edtIdLan, 2, 1);
    g->addWidget(edtDescLan, 2, 2);
    g->setColumnStretch(2, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
    v->addWidget(lblDica);
}

// Answers a value even when nothing was listed; code and description are then whatever the fields
// hold, possibly empty, so a caller has to look at the code itself.
std::optional<consulta::Codigo> TfrmConsLinkLanc::escolhida() const
{
    return consulta::Codigo{edtIdLan->text(), edtDescLan->text()};
}

void TfrmConsLinkLanc::FormShow()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasConsLinkLanc);
    QList<QStringList> linhas;
    janelas::passoBanco(this, {.local = LocalConsLinkLanc},
                        [&]
                        {
                            // Built without a bank, the step ends here, linhas stays empty and the
                            // message for no links is shown.
                            if (!m_doBanco || !janelas::conecta(this))
                                return;
                            // The two blanks only indent the text in the cells; StringGridClick
                            // trims them off again, so they don't reach the returned code.
                            const QString margem = QStringLiteral("  ");
                            for (const extrato::Link &l :
                                 extrato::ExtratoSql(meios().banco.conexao()).linksDoBanco(edtBanco->text()))
                                linhas << QStringList{margem + l.idLanctoBc, margem + l.descBco, margem + l.idLanctoFk,
                                                      margem + l.descLancto};
                        });
    preenche(linhas, LinhasConsLinkLanc);
    if (linhas.isEmpty())
    {
        Mensagem(QStringLiteral("Não Encontrei nenhum Lançamento com Link p/ esse Banco"), QStringLiteral("Banco"));
        edtBanco->clear();
    }
    // Row 1 is the first below the headings. The click is called by hand so that the fields
    // already hold the first link if the user closes at once.
    StringGrid->setRow(1);
    StringGridClick();
}

void TfrmConsLinkLanc::StringGridClick()
{
    const int r = StringGrid->Row();
    // Row 0 holds the headings and a negative row means no selection; both leave the fields as
    // they were.
    if (r < 1)
        return;
    edtIdLanBco->setText(StringGrid->Cells(0, r).trimmed());
    edtDescLanBco->setText(StringGrid->Cells(1, r).trimmed());
    edtIdLan->setText(StringGrid->Cells(2, r).trimmed());
    edtDescLan->setText(StringGrid->Cells(3, r).trimmed());
}

void TfrmConsLinkLanc::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// FormClose runs before the base class handles the event, so the shared query is released first.
void TfrmConsLinkLanc::closeEvent(QCloseEvent *event)
{
    FormClose();
    TConsultaLista::closeEvent(event);
}
