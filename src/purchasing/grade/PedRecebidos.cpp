/*
 * Asks for a store and a first receipt date and prints the matching order items, in one of two
 * selections fixed when the window is built. A click checks both inputs, takes a confirmation,
 * opens the statement on the report module's Qry1 and then loads the template. The selection picks
 * the window title, the filter, the template and the error label, so a new selection has to be
 * handled in each of them. Closing the window closes the central module's query before
 * disconnecting it.
 */
#include "purchasing/grade/PedRecebidos.h"

#include "core/ColorButton.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>

namespace
{
const QString kTituloPedRecebidos = QStringLiteral("Pedidos");
}

TPedRecebidos::TPedRecebidos(QWidget *parent, Selecao selecao)
    : TFormBase(parent), janelas::BaseRelatorio(
                             this, {.periodo = false, .planilha = false, .limite = false, .imprimeCor = true}),
      m_selecao(selecao)
{
    setWindowTitle(selecao == Selecao::Divergentes ? QStringLiteral("Imprime Pedidos com Divergência - PED001")
                                                   : QStringLiteral("Imprime Pedidos Não Atendidos - PED002"));
    edtReceb = new QLineEdit(this);
    edtReceb->setObjectName(QStringLiteral("edtReceb"));
    edtReceb->setFixedWidth(100);
    // Ten characters hold a full date with its separators, such as 05/03/2024.
    setMaxLength(edtReceb, 10);
    ColorButton1 = new TColorButton(QStringLiteral("Fechar"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    // A braced list needs one element type, hence the cast of the derived button to QPushButton.
    for (QPushButton *b : {btnImprime, static_cast<QPushButton *>(ColorButton1)})
        b->setMinimumSize(110, 30);
    // the date before the buttons
    setTabOrder(edtReceb, btnImprime);
    setTabOrder(btnImprime, ColorButton1);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1);
    g->addWidget(
        janelas::rotulo(QStringLiteral("Listar Pedidos cujo Recebimento da NFe seja igual ou  maior a Data"), this), 1,
        0, 1, 2);
    g->addWidget(edtReceb, 2, 0);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprime);
    botoes->addWidget(ColorButton1);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addStretch();
    raiz->addLayout(botoes);
    resize(520, 200);

    connect(btnImprime, &QPushButton::clicked, this, [this] { btcBaixaClick(); });
    connect(ColorButton1, &QPushButton::clicked, this, &QWidget::close);
    OnKeyPress(edtReceb, &TFormBase::SoNumeros);
    OnExit(edtReceb, &TFormBase::Datas);
    // Runs last, when the controls, their layout and their handlers are in place.
    FormCreate();
}

void TPedRecebidos::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    // Spontaneous shows come from the window system, for example on restoring a minimised window;
    // skipping them keeps FormShow from running again over a choice already made.
    if (!event->spontaneous())
        FormShow();
}

void TPedRecebidos::FormShow()
{
    iniciaFiltro(false);
}

QString TPedRecebidos::nomeLoja(const QString &entrada)
{
    // The first three characters, the two-digit number and its dash, are dropped. With a bar, the
    // length is its position less 4: the 3 dropped and the space before the bar. In "01-MATRIZ |
    // SP x" the bar is at 10, so 6 characters from index 3 give "MATRIZ". The floor of 0 matters
    // because mid() takes a negative length as "up to the end".
    const qsizetype barra = entrada.indexOf(u'|');
    return barra < 0 ? entrada.mid(3).trimmed() : entrada.mid(3, qMax<qsizetype>(0, barra - 4));
}

QString TPedRecebidos::consulta(Selecao selecao)
{
    // The two filters never share an item: a zero rec_unid belongs to the second only. An item
    // ordered as 10 units and received as 8 passes the first, and so does one with equal units but
    // another cost. A null rec_unid passes neither. Each filter ends in a space, which keeps it
    // apart from the ORDER BY that follows.
    const QString filtro = selecao == Selecao::Divergentes
                               ? QStringLiteral("AND b.rec_unid <> 0 AND (b.comp_unid <> b.rec_unid OR b.vl_unit <> b.rec_vl) ")
                               : QStringLiteral("AND b.rec_unid = 0 ");
    // The left joins keep an item whose order, product, supplier or buyer row is absent; those
    // columns then come back null. Receipt dates are yymmdd text, so >= follows the calendar only
    // between values of six characters, which the length test ensures.
    return QStringLiteral("SELECT a.id_comprador, e.nome, b.id_pedido_fk, b.cnpj_for, f.razaosocial, b.id_loja, b.id_prod, "
                          "c.descricao, a.dt_limite, b.dt_receb, b.dtrec, b.comp_cx, b.comp_unid, b.vl_unit, b.rec_unid, "
                          "b.rec_vl, b.cnpj_rec, b.nota_rec, b.serie_rec, b.dt_emis, b.cust_imp_pres "
                          "FROM pedidos_itens b "
                          "LEFT JOIN pedidos a ON (b.id_pedido_fk = a.id_pedido_pk) "
                          "LEFT JOIN produtos c ON (b.id_prod = c.id_produto) "
                          "LEFT JOIN fornecclientes f ON (b.cnpj_for = f.id_cnpj) "
                          "LEFT JOIN compradores e ON (a.id_comprador = e.id_comprador) "
                          "WHERE b.id_loja = :loja AND b.dt_receb >= :data AND length(b.dt_receb) = 6 ") +
           filtro + QStringLiteral("ORDER BY b.dt_receb, b.id_pedido_fk, b.id_prod");
}

void TPedRecebidos::btcBaixaClick()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Informe a Loja"), kTituloPedRecebidos);
        cmbLojas->setFocus();
        return;
    }
    // Six characters is the shortest entry worth parsing; a shorter or empty one stops here.
    if (edtReceb->text().trimmed().size() < 6)
    {
        Mensagem(QStringLiteral("Informe a Data"), kTituloPedRecebidos);
        edtReceb->setFocus();
        return;
    }
    // A text that does not parse becomes a null QDate, so one isValid() test covers both an
    // unreadable and an impossible date.
    const QDate data = br::parseDate(edtReceb->text().trimmed()).value_or(QDate());
    if (!data.isValid())
    {
        Mensagem(QStringLiteral("Informe a Data"), kTituloPedRecebidos);
        edtReceb->setFocus();
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Imprimir ?")))
        return;
    if (!janelas::conectaRelatorios(this))
        return;
    TDataModule1R &dmr = *DataModule1R;
    try
    {
        // The query is shared with other prints, so it is closed before it takes a new statement.
        dmr.Qry1.Close();
        dmr.Qry1.setSql(consulta(m_selecao));
        // The store number is the first two characters of the entry: "01-MATRIZ" binds 1.
        dmr.Qry1.ParamByName(QStringLiteral("loja")).setAsInteger(cmbLojas->currentText().left(2).toInt());
        // Bound in the column's own yymmdd form: 5 March 2024 becomes "240305".
        dmr.Qry1.ParamByName(QStringLiteral("data")).setAsString(data.toString(QStringLiteral("yyMMdd")));
        dmr.Qry1.setFetchBlock(80000);
        dmr.Qry1.Open();
    }
    catch (const db::DbError &e)
    {
        Mensagem(janelas::SemConexaoNoRelatorio, QStringLiteral("Impressão de Despesas"));
        // The user has been told by now; the record of the error depends on the central module,
        // which may not exist.
        if (DataModulo1)
            DataModulo1->GravaErro(m_selecao == Selecao::Divergentes
                                       ? QStringLiteral("Erro DataModulo1R, Select frmPedDivergentes")
                                       : QStringLiteral("Erro DataModulo1R, Select frmPedNaoAtendidos"),
                                   janelas::textoErro(e));
        return;
    }
    const QString modelo = m_selecao == Selecao::Divergentes ? QStringLiteral("Rel_DivPedidos.fr3")
                                                             : QStringLiteral("Rel_FaltaPedidos.fr3");
    // The template is loaded only after the query opened; on a failed load the preview is skipped
    // and the focus still moves to Fechar.
    if (dmr.CarregaRelatorio(modelo, QStringLiteral("Impressão Rel.Despesas"), false, this))
    {
        report::Report &rel = dmr.frxReport11;
        rel.setVariable(QStringLiteral("Loja"), nomeLoja(cmbLojas->currentText()));
        // Entry 1 is the second of the list, so a list with fewer than two entries gives an empty
        // text.
        rel.setVariable(QStringLiteral("Cliente"),
                        sessao().lojasRede.size() > 1 ? nomeLoja(sessao().lojasRede[1]) : QString());
        // The variable named Fornec carries the first receipt date here, not a supplier.
        rel.setVariable(QStringLiteral("Fornec"), br::formatDate(data));
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
        // Only a prepared report is previewed; otherwise the report's own error text is shown.
        if (rel.prepare())
            rel.showPreview(this);
        else
            Mensagem(rel.errorString());
    }
    ColorButton1->setFocus();
}

void TPedRecebidos::closeEvent(QCloseEvent *event)
{
    if (DataModulo1)
    {
        // The query goes first, while its connection is still up.
        DataModulo1->Qry1.Close();
        DataModulo1->Desconecta();
    }
    TFormBase::closeEvent(event);
}
