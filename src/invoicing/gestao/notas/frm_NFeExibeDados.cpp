/*
 * Shows one stored note read-only, with its totals and items, and lets the user delete it or open
 * its installments. The second constructor fills the header from the NotaExibida it is given, and
 * FormShow then reads the totals and items. Database work goes through AcessaBanco, which wraps
 * le() in the error handling, while le() picks the statement for the Operacao. Results come back
 * through members: reading the items sets Public_Bonificacao, which later blocks a deletion, and
 * the deletion leaves its answer in m_retorno. FormShow therefore has to run before
 * btnExcluirClick can judge the note.
 */
#include "invoicing/gestao/notas/frm_NFeExibeDados.h"

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "invoicing/gestao/dados/NotaExibidaSql.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/parcelamento/NotaParcelada.h"
#include "registries/comum/Regime.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace
{

// One header total: its caption and the column of the item query that holds it.
struct Total
{
    const char *titulo;
    const char *campo;
};
// An entry's index ties everything together: totais[i], its caption, its place in the layout and
// its source column all follow entry i. A new total needs just a new entry here, as the loops take
// their length from the table.
const Total Totais[] = {
    {"Total Produtos", "vlprod"}, {"Base Icms", "base_icms"}, {"Valor Icms", "vl_icms"},
    {"Base Icms ST", "base_st"},  {"Valor Icms ST", "vl_st"}, {"Frete", "frete"},
    {"Encargos", "encargos"},     {"Seguro", "seguro"},       {"Desconto", "desconto"},
    {"Valor Fecp", "fecpicmsvl_st"}, {"Fecp ST", "fecpst"},   {"Valor IPI", "ipi"},
    {"Pis", "pis"},               {"Cofins", "cofins"},
};

// Item grid: title, width, source column; "#" marks a text shown as stored, "" the packing quantity.
struct ColunaNFeExibeDados
{
    const char *titulo;
    int largura;
    const char *campo;
    // True shows the value as stored; false passes it through formata as a number with two
    // decimals.
    bool texto;
};
// The order here is the column order of the grid. FormShow takes titles and widths from this table
// and le() the values, so one entry keeps the three aligned.
const ColunaNFeExibeDados ColunasNFeExibeDados[] = {
    {" Id Prod", 55, "id_prod", true},
    {" Desc.Produto", 280, "descricao", true},
    {"Qt.Emb.", 45, "", false},
    {" Qtde", 45, "qcom", false},
    {" Unid.", 45, "qtd_entrada", false},
    {"Vl.Total", 50, "vprod", false},
    {"Orig.", 40, "origem", true},
    {"Cst", 30, "cst", true},
    {"Cfop", 40, "cfop", true},
    {"  Frete", 55, "vfrete", false},
    {" Seguro", 55, "vseg", false},
    {"Descon.", 55, "vdesc", false},
    {"Outros", 55, "voutro", false},
    {"Base Icms", 65, "vbc", false},
    {"%Icms", 40, "picms", false},
    {"Red.Bc", 54, "redbc", false},
    {"Vl.Icms", 50, "vicms", false},
    {"Vl.Deson", 50, "vicmsdeson", false},
    {"Fecp", 40, "pfecp", false},
    {"Vl.Fecp", 45, "bfecpicms", false},
    {"Mod.St", 40, "modbcst", true},
    {"Base St", 55, "vbcst", false},
    {"% St", 40, "picmsst", false},
    {"% Red.St", 40, "predbcst", false},
    {"% MVA", 40, "pmvast", false},
    {"Vl.St", 50, "vicmsst", false},
    {"Fecp St", 40, "perfecp", false},
    {"Vl.F.St", 50, "bfecpst", false},
    {"N.C.M.", 60, "ncm", true},
    {"Cst Pis/Cf", 40, "cstcofins", true},
    {"Cest NF", 50, "cest", true},
    {"Venda", 50, "venda2", false},
    {"Cst Pis", 50, "cstpis", true},
    {"vBcPis", 50, "vbcpis", false},
    {"% Pis", 50, "ppis", false},
    {"Vl.Pis", 50, "vpis", false},
    {"Cst Cofins", 50, "cstcofins", true},
    {"Bc Cofins", 50, "vbccofins", false},
    {"% Cofins", 50, "pcofins", false},
    {"Vl.Cofins", 50, "vcofins", false},
    {"Custo Unit", 50, "custunit", false},
    {"Custo Fisc", 50, "custmfisc", false},
    {"Cust.Impo", 50, "custimpo", false},
    {"Cst IPI", 51, "cstipi", true},
    {"Base IPI", 52, "vbcipi", false},
    {"% IPI", 53, "pipi", false},
    {"Valor IPI", 54, "vipi", false},
    {"Ean", 92, "ceantrib", true},
    {"Benef.Fisc", 62, "cbenef", true},
    {"Cst Ibs/Cbs", 62, "cst_ibs", true},
    {"Class", 62, "class_ibs", true},
};
constexpr int NColunasNFeExibeDados = int(std::size(ColunasNFeExibeDados));

QString formata(double v)
{
    return br::formatFloat(QStringLiteral("###,###,##0.00"), v);
}
} // namespace

// Builds the empty window; the constructor that takes a note delegates to this one and then fills
// the fields.
TfrmNFeExibeDados::TfrmNFeExibeDados(QWidget *parent, const janelas::Meios &m)
    : TFormBase(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmNFeExibeDados"));
    setWindowTitle(QStringLiteral(" Dados da Nota Fiscal"));
    const auto ro = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        return e;
    };
    edt_CnpjFab = ro();
    edt_RazaoFab = ro();
    edt_Nota = ro();
    edt_Serie = ro();
    edt_Modelo = ro();
    edt_Loja = ro();
    edt_Regime = ro();
    edt_Regime->setMinimumWidth(registries::larguraRegime(edt_Regime));
    edt_Emissao = ro();
    edt_TotalNota = ro();
    edt_Chave = ro();
    lblTitulo = new QLabel(this);
    lblTitulo->setStyleSheet(QStringLiteral("font-size: 14pt; font-weight: bold;"));
    lblEntSai = new QLabel(this);
    lblEmissao = new QLabel(this);
    lblBonificacao = new QLabel(this);
    lblBonificacao->setStyleSheet(QStringLiteral("color: rgb(180,0,0); font-weight: bold;"));
    lblAguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lblAguarde->hide();
    // One box for each entry of Totais, in the same order, because the layout below and le() pair
    // the two lists by index.
    for (int i = 0; i < int(std::size(Totais)); ++i)
    {
        auto *e = ro();
        e->setAlignment(Qt::AlignRight);
        totais << e;
    }
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnParcelas = new QPushButton(QStringLiteral("Consulta Parcelas"), this);
    btnRetorna = new QPushButton(QStringLiteral("Retorna"), this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lblTitulo);
    topo->addWidget(lblEntSai);
    topo->addWidget(lblEmissao);
    topo->addStretch();
    topo->addWidget(lblBonificacao);
    topo->addWidget(lblAguarde);
    auto *cab = new QGridLayout;
    // Puts the caption in column c and the field in c + 1, widened over span columns. "Razão
    // Social" at column 2 with span 5 has its field in columns 3 to 7, the same right edge as
    // "Chave NFe", which spans 1 to 7.
    const auto par = [&](int l, int c, const char *rotulo, QWidget *w, int span = 1)
    {
        cab->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), this), l, c);
        cab->addWidget(w, l, c + 1, 1, span);
    };
    par(0, 0, "Cnpj Emitente", edt_CnpjFab);
    par(0, 2, "Razão Social", edt_RazaoFab, 5);
    par(1, 0, "Nota", edt_Nota);
    par(1, 2, "Série", edt_Serie);
    par(1, 4, "Modelo", edt_Modelo);
    par(1, 6, "Emissão", edt_Emissao);
    par(2, 0, "Loja", edt_Loja);
    par(2, 2, "Regime", edt_Regime);
    par(2, 4, "Total da Nota", edt_TotalNota);
    par(3, 0, "Chave NFe", edt_Chave, 7);
    auto *tot = new QGridLayout;
    for (int i = 0; i < totais.size(); ++i)
    {
        // Each band of seven totals takes two grid rows, captions above and boxes below. For i =
        // 9, (9 / 7) * 2 = 2 and 9 % 7 = 2, so "Valor Fecp" has its caption in row 2 and its box
        // in row 3, both in column 2.
        tot->addWidget(janelas::rotulo(QString::fromUtf8(Totais[i].titulo), this), (i / 7) * 2, i % 7);
        tot->addWidget(totais[i], (i / 7) * 2 + 1, i % 7);
    }
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(btnParcelas);
    rodape->addWidget(btnExcluir);
    rodape->addWidget(btnRetorna);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(topo);
    raiz->addLayout(cab);
    raiz->addLayout(tot);
    raiz->addWidget(StringGrid1, 1);
    raiz->addLayout(rodape);
    resize(1150, 680);

    StringGrid1->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                               { TFuncGerais::DesenhaGrid(*StringGrid1, col, row, rect, p); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(btnParcelas, &QPushButton::clicked, this, [this] { btnParcelasClick(); });
    connect(btnRetorna, &QPushButton::clicked, this, &QWidget::close);
    // Runs after the widgets, the layouts and the connections exist, so whatever the form does on
    // creation finds them in place.
    FormCreate();
}

TfrmNFeExibeDados::TfrmNFeExibeDados(const NotaExibida &nota, QWidget *parent, const janelas::Meios &m)
    : TfrmNFeExibeDados(parent, m)
{
    // Kept whole because some values have no field on screen: chaveNFe, which selects the items,
    // and loja, the store code that the installments window receives beside the store text.
    m_nota = nota;
    edt_CnpjFab->setText(nota.cnpj);
    edt_RazaoFab->setText(nota.razaoSocial);
    edt_Nota->setText(nota.nota);
    edt_Serie->setText(nota.serie);
    edt_Modelo->setText(nota.modelo);
    edt_Loja->setText(nota.lojaTexto);
    edt_Regime->setText(nota.regime);
    edt_Emissao->setText(nota.emissao);
    edt_TotalNota->setText(nota.total);
    edt_Chave->setText(nota.chaveAcesso);
    lblTitulo->setText(nota.tipoNota);
    lblEntSai->setText(nota.entradaSaida);
    // btnExcluirClick compares this label's text to refuse own notes, so a change to the wording
    // must be made in both places.
    lblEmissao->setText(nota.propria ? QStringLiteral("<Emissão Própria>") : QStringLiteral("<Emissão Terceiros>"));
}

TfrmNFeExibeDados::~TfrmNFeExibeDados() = default;

QStringList TfrmNFeExibeDados::titulosTotais()
{
    QStringList t;
    for (const Total &x : Totais)
        t << QString::fromUtf8(x.titulo);
    return t;
}

void TfrmNFeExibeDados::closeEvent(QCloseEvent *event)
{
    // Done in the close event so that it covers every way of closing: the title bar, btnRetorna
    // and the close() calls after a deletion or a refused access.
    fechaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmNFeExibeDados::FormShow()
{
    lblAguarde->hide();
    StringGrid1->setColCount(NColunasNFeExibeDados);
    // One title row and eleven item rows; le() raises this when the note has more items.
    StringGrid1->setRowCount(12);
    QStringList titulos;
    for (int c = 0; c < NColunasNFeExibeDados; ++c)
    {
        titulos << QString::fromUtf8(ColunasNFeExibeDados[c].titulo);
        StringGrid1->setColWidth(c, ColunasNFeExibeDados[c].largura);
    }
    StringGrid1->setRows(0, titulos);
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    // le() sets this when it finds a bonus item but does not clear it, so a value left from an
    // earlier showing would keep blocking the deletion.
    Public_Bonificacao.clear();
    AcessaBanco(Operacao::Nota);
    lblBonificacao->setText(Public_Bonificacao);
    // the layout's widths, widened where this font would clip a value or a (bold) title
    QFont negrito = StringGrid1->font();
    negrito.setBold(true);
    const QFontMetrics titulo(negrito);
    // Comes after the load, so that the size hint sees the item values. Each column takes the
    // widest of three: a layout width of 45, a value hint of 62 and a title of 50 + 10 give 62.
    for (int c = 0; c < NColunasNFeExibeDados; ++c)
        StringGrid1->setColWidth(c, std::max({ColunasNFeExibeDados[c].largura,
                                              static_cast<QAbstractItemView *>(StringGrid1)->sizeHintForColumn(c),
                                              titulo.horizontalAdvance(StringGrid1->Cells(c, 0)) + 10}));
}

bool TfrmNFeExibeDados::AcessaBanco(Operacao op)
{
    // Indexed by the value of Operacao, so the names must stay in the order of that enum.
    static const char *const Nomes[] = {"Nota", "Parcelas", "Exclui"};
    const QString nome = QLatin1String(Nomes[int(op)]);
    // what the window says depends on whether the statement opened
    bool aberta = false;
    // Captures aberta by reference, so it sees the value at the moment of the error. A failure
    // before the statement opened is reported as a lost connection; one after it as a read error,
    // with desconecta false.
    const auto falha = [&](const db::DbError &) -> janelas::Falha
    {
        if (!aberta)
            return janelas::semConexaoMantida(QStringLiteral("Erro Select frm_NFeExibeDados, ") + nome);
        return {.local = QStringLiteral("Erro Leitura frm_NFeExibeDados, ") + nome,
                .texto = QStringLiteral("Erro de Leitura 2 ") + nome +
                         QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                .titulo = QStringLiteral("Erro Lendo Tabela"),
                .desconecta = false};
    };
    // Two results are needed. If le() throws, ok is still true and rodou tells of the failure; if
    // le() runs but refuses, for instance because the note has no items, rodou is true and ok is
    // false.
    bool ok = true;
    const bool rodou = janelas::passoBancoPorErro(this, falha, [&] { ok = le(op, aberta); });
    return rodou && ok;
}

bool TfrmNFeExibeDados::le(Operacao op, bool &aberta)
{
    janelas::conecta(this);
    db::DbQuery q(&meios().banco.conexao());
    // The items are selected by the composed key, the installments and the deletion by issuer,
    // number and series as shown in the header fields.
    if (op == Operacao::Nota)
        gestao::abreItensNota(q, m_nota.chaveNFe);
    else if (op == Operacao::Parcelas)
        gestao::abreParcelasNota(q, edt_CnpjFab->text(), edt_Nota->text(), edt_Serie->text());
    else
        gestao::abreExclusaoNota(q, edt_CnpjFab->text(), edt_Nota->text(), edt_Serie->text());
    // From here on an exception counts as a read error in AcessaBanco, so this line must stay
    // directly after the statement is opened.
    aberta = true;
    // No rows is good news just for the installments: a note without any has none paid, and the
    // deletion may go on. For the items and for the deletion's answer it counts as a failure.
    if (q.IsEmpty())
        return op == Operacao::Parcelas;
    if (op == Operacao::Nota)
    {
        // The totals are columns of the item rows, so one row is enough; they are taken before the
        // loop below moves the cursor to the end.
        for (int i = 0; i < totais.size(); ++i)
            totais[i]->setText(formata(q.FieldByName(QString::fromLatin1(Totais[i].campo)).AsFloat()));
        const int n = q.RecordCount();
        // Keeps at least eleven item rows and adds one for the titles: 5 items give 12 rows, 11
        // also give 12, and 12 give 13.
        StringGrid1->setRowCount(n > 11 ? n + 1 : 12);
        int linha = 1;
        // Items start at row 1, since row 0 holds the titles.
        for (q.First(); !q.Eof(); q.Next(), ++linha)
        {
            QStringList l;
            for (const ColunaNFeExibeDados &c : ColunasNFeExibeDados)
            {
                if (!*c.campo)
                {
                    // the units in one package; undefined without packages: left empty
                    const Money com = q.FieldByName(QStringLiteral("qcom")).AsCurrency();
                    l << (com.isZero() ? QString()
                                       : formata(receipt::unidadesPorEmbalagem(
                                                     q.FieldByName(QStringLiteral("qtd_entrada")).AsCurrency(), com)
                                                     .toDouble()));
                }
                else if (c.texto)
                    l << q.FieldByName(QString::fromLatin1(c.campo)).AsString();
                else
                    l << formata(q.FieldByName(QString::fromLatin1(c.campo)).AsFloat());
            }
            StringGrid1->setRows(linha, l);
            const QString xped = q.FieldByName(QStringLiteral("xped")).AsString();
            // One item whose xped starts with "Bonif" marks the whole note; if several do, the
            // last one's text stays. Such a text has at least five characters, which passes the
            // "more than 3" test in btnExcluirClick.
            if (xped.startsWith(QStringLiteral("Bonif")))
                Public_Bonificacao = xped;
        }
    }
    else if (op == Operacao::Parcelas)
    {
        // An installment counts as paid when it has both a payment date, meaning more than 5
        // characters after trimming, and a paid value other than zero. The first one found is
        // reported and ends the check with false, which stops the deletion.
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("datpag")).AsString().trimmed().size() > 5 &&
                !q.FieldByName(QStringLiteral("vlpago")).AsCurrency().isZero())
            {
                Mensagem(QStringLiteral("ATENÇÃO: A parcela ") + q.FieldByName(QStringLiteral("parcela")).AsString() +
                             QStringLiteral(" foi Paga. Não Podemos excluir antes do Estorno"),
                         QStringLiteral("Exclusão Parcelas"));
                return false;
            }
    }
    else
        m_retorno = q.FieldByName(QStringLiteral("retorno")).AsString();
    // For the deletion, true means that an answer row came back, not that the note is gone; the
    // caller must still look at m_retorno.
    return true;
}

// Passes a series of gates before it touches the data: a first confirmation, no bonus note, an
// issuer on screen, a note from a third party, no paid installment and a second confirmation. Each
// gate that fails returns with the window still open and the note unchanged.
void TfrmNFeExibeDados::btnExcluirClick()
{
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir Essa Nota ?")))
        return;
    if (Public_Bonificacao.size() > 3)
    {
        Mensagem(QStringLiteral("Nota de Bonificação não Permite Exclusão"));
        return;
    }
    if (edt_CnpjFab->text().trimmed().size() < 8)
    {
        Mensagem(QStringLiteral("Escolha o Documento a ser Excluído"));
        return;
    }
    if (lblEmissao->text() == u"<Emissão Própria>")
    {
        Mensagem(QStringLiteral("Não podemos Excluir Emissão Própria através dessa Rotina"));
        Mensagem(QStringLiteral("Para Excluir NFe de Emissão Própria utilize o Programa do Menu NFe"));
        return;
    }
    // False covers a paid installment and a failed query alike. Both end the deletion here, so it
    // does not go ahead while the state of the installments is unknown.
    if (!AcessaBanco(Operacao::Parcelas))
        return;
    if (!Confirma(QStringLiteral("Confirma a Exclusão da Nota ?")))
        return;
    lblAguarde->show();
    m_retorno.clear();
    // Success needs a returned row and an answer that starts with "Ok"; any other text is reported
    // as a failed deletion.
    const bool ok = AcessaBanco(Operacao::Exclui) && m_retorno.startsWith(QStringLiteral("Ok"));
    lblAguarde->hide();
    if (!ok)
        Mensagem(QStringLiteral("CUIDADO: Exclusão NF Entrada mal sucedida"), QStringLiteral("Erro Gravando Tabela "));
    else
        Mensagem(QStringLiteral("Nota Excluída com Sucesso"), QStringLiteral("Exclusão NFe"));
    // Closes after a failure as well as after a success, so the window does not stay open on a
    // note whose stored state may have changed.
    close();
}

void TfrmNFeExibeDados::btnParcelasClick()
{
    // The access check goes by this window's own name and title, and a refusal closes the window
    // as well as blocking the installments.
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Visualizar ou Alterar ?")))
        return;
    // The installments window is found by its registered name, so this file depends on the
    // IParcelasNota interface and not on the window's class.
    const auto classe = forms::findClass(QStringLiteral("TfrmParcelasAlt"));
    if (!classe)
    {
        Mensagem(QStringLiteral("Classe / Form não Registrado !"));
        return;
    }
    QPointer<QDialog> w = qobject_cast<QDialog *>(classe->create(this, m_faces));
    if (!w)
        return;
    // A window that does not offer the interface still opens, but without being told the note. The
    // initializer is positional: store text, store code, issuer, name, number, series and total
    // must stay in this order.
    if (auto *parcelas = janelas::como<receipt::IParcelasNota>(w))
        parcelas->defineNota({edt_Loja->text(), m_nota.loja, edt_CnpjFab->text(), edt_RazaoFab->text(), edt_Nota->text(),
                              edt_Serie->text(), edt_TotalNota->text()});
    ui::execModal(w);
    // The QPointer turns null if the window was already destroyed while open, and deleting null
    // does nothing.
    delete w.data();
}
