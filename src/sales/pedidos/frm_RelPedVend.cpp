/*
 * Asks for filters, runs the orders query on the report connection and previews the result with a
 * template. FormShow sets the hidden dates to today and fills the two people lists through the
 * ordinary connection. btnImprimeClick turns the choices into query arguments, opens the query and
 * then tries the template. The entries built in FormShow and the key reader in btnImprimeClick
 * depend on the same " | " layout, so they have to change together.
 */
#include "sales/pedidos/frm_RelPedVend.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbQuery.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"
#include "sales/pedidos/dados/PedidosSql.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString Modelo = QStringLiteral("RelRomaneioA4.fr3");
} // namespace

TfrmRelPedVend::TfrmRelPedVend(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.lojas = false,
                                                   .periodo = janelas::Periodo::Nenhum,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .botaoImprime = false})
{
    setObjectName(QStringLiteral("frmRelPedVend"));
    setWindowTitle(QStringLiteral(" Relatório de Pedidos de Transferrência / Vendas"));
    // The position of the choice goes straight to the query as a number (0 all, 1 pending, 2
    // settled), so reordering the captions would change the filter.
    rgPendentes = new TRadioGroup(QStringLiteral("Tipo"),
                                  {QStringLiteral("0-Todos"), QStringLiteral("1-Pendentes de Conferência"),
                                   QStringLiteral("2-Conferidos")},
                                  this);
    rgPendentes->setItemIndex(0);
    // Only position 1 matters to the query: it is passed on as a yes/no value.
    rgFaltantes = new TRadioGroup(QStringLiteral("Faltas"),
                                  {QStringLiteral("0-Todos"), QStringLiteral("1-Somente Itens c/Sobra")}, this);
    rgFaltantes->setItemIndex(0);
    CbVendedor = new QComboBox(this);
    CbConferentes = new QComboBox(this);
    for (QComboBox *c : {CbVendedor, CbConferentes})
    {
        c->setEditable(false);
        c->setMinimumContentsLength(40);
    }
    btnImprime = botao(QStringLiteral("btnImprime"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."), this);
    // Hidden, yet still in use: the query takes its date from dtpInicio, which FormShow sets to
    // today.
    dtpInicio = new TSeletorData(this);
    dtpFinal = new TSeletorData(this);
    auto *lblIni = new QLabel(QStringLiteral("Data inicial:"), this);
    auto *lblFim = new QLabel(QStringLiteral("Data final:"), this);
    // The list type is spelled out because the elements are pointers to different classes, from
    // which no common type can be deduced.
    for (QWidget *w : std::initializer_list<QWidget *>{dtpInicio, dtpFinal, lblIni, lblFim})
        w->setVisible(false);

    auto *radios = new QHBoxLayout;
    radios->addWidget(rgPendentes);
    radios->addWidget(rgFaltantes);
    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Filtra p/ Vendedor"), this), 0, 0);
    g->addWidget(CbVendedor, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Filtra p/ Conferente"), this), 1, 0);
    g->addWidget(CbConferentes, 1, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImprime);
    auto *v = new QVBoxLayout(this);
    v->addLayout(radios);
    v->addLayout(g);
    v->addLayout(b);
    connect(btnImprime, &QToolButton::clicked, this, [this] { btnImprimeClick(); });
    // Called last, when the widgets and their layout already exist.
    FormCreate();
}

void TfrmRelPedVend::FormShow()
{
    // The dates are set before connecting, so they hold today's date even if the people cannot be
    // read.
    const QDate hoje = relogio::hoje();
    Data_Inicial = Data_Final = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    dtpInicio->setDate(hoje);
    dtpFinal->setDate(hoje);
    if (!janelas::conecta(this))
    {
        avisaSemConexao(this);
        return;
    }
    QList<QStringList> pessoas;
    if (!janelas::passoBanco(this,
                             {.local = {},
                              .texto = QStringLiteral("Erro Leitura 2 Cnf Cheque a Rede, por Favor"),
                              .titulo = {},
                              .registra = false,
                              .desconecta = false},
                             [&] { pessoas = pedidos::PedidosSql(meios().banco.conexao()).pessoas(); }))
        return;
    // An empty answer leaves the combo boxes as they are; they are cleared only when there is
    // something to put in.
    if (pessoas.isEmpty())
        return;
    CbVendedor->clear();
    CbConferentes->clear();
    const QString sep = QStringLiteral(" | ");
    for (const QStringList &p : pessoas)
    {
        // The row {"123", "ANA", "0"} becomes " | 123 | ANA | ", from which btnImprimeClick later
        // takes field 1 as the key.
        const QString e = sep + p[0] + sep + p[1] + sep;
        // The third value sorts the people: "0" goes to the salesmen, "2" to the checkers, and
        // other values are left out.
        if (p[2] == u"0")
            CbVendedor->addItem(e);
        else if (p[2] == u"2")
            CbConferentes->addItem(e);
    }
    // Qt selects the first entry added to an empty combo box, so without this reset the report
    // would be filtered by a person nobody chose.
    CbVendedor->setCurrentIndex(-1);
    CbConferentes->setCurrentIndex(-1);
}

void TfrmRelPedVend::btnImprimeClick()
{
    // With nothing chosen the key is an empty string, so an untouched combo box still yields a
    // valid argument for the query.
    const auto chave = [](const QComboBox *c) {
        return c->currentIndex() < 0 ? QString() : TFuncGerais::Le_Campo(1, c->currentText()).trimmed();
    };
    if (!Confirma(QStringLiteral("Podemos Imprimir ?")))
        return;
    // a failure logged on the central module and dropped there; the report module is left as the step found it
    if (!passoBanco({.local = QStringLiteral("Erro Select RelPedVend, ") + Modelo,
                     .texto = QStringLiteral("Erro de Conexão c/ Servidor")},
                    [&]
                    {
                        // Connecting inside the step lets a failed connection take the same error
                        // path as a failed query.
                        conectaNoPasso(relatorios(), QStringLiteral("Sem conexão com o módulo de relatórios"));
                        db::DbQuery &q = consultaRelatorio();
                        pedidos::relatorio::pedidos(q, TFuncGerais::Dat_Car(dtpInicio->date()),
                                                    rgPendentes->ItemIndex(), chave(CbVendedor), chave(CbConferentes),
                                                    rgFaltantes->ItemIndex() == 1);
                        q.Open();
                    }))
        return;
    // with no rows the window stays; once the template was tried it closes
    const bool semLinhas = consultaRelatorio().Eof();
    report::Report &rel = relatorios().frxReport11;
    // Three outcomes: no rows gives a notice, a template that does not load gives a warning, and
    // otherwise the preview opens.
    if (semLinhas)
        Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
    else if (!rel.loadFromFile(caminhoModelo(Modelo, false)))
        Mensagem(QStringLiteral("ATENÇÃO: Relatório de Pedidos Não Encontrado (") + Modelo +
                 QStringLiteral("). Avise ao Suporte."));
    else
        previa(rel);
    // The query stays open until the preview call has returned, since the report draws on its
    // rows. The end-of-rows test was stored beforehand because it cannot be asked of a closed
    // query.
    fechaConsulta();
    if (!semLinhas)
        close();
}
