/*
 * Compares a store's purchases and sales by CFOP and CST for a typed period and previews the
 * result as a report. Btc1Click drives it all: it checks store and dates, picks the PIS and COFINS
 * rates from the store's regime, and calls juntaGrupo once per group to append rows to the grid.
 * After the user confirms, the filled grid rows go into a local staging table, are read back into
 * a dataset and feed the template. The grid is both display and working storage, so its column
 * order must match that of the staging table.
 */
#include "fiscal/relatorios/frm_CompVendCfop.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "fiscal/relatorios/dados/CompVendCfopSql.h"
#include "platform/db/DbQuery.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/StagingLocal.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace compvend = fiscal::relatorios::compvend;

namespace
{
const QString kModeloCompVendCfop = QStringLiteral("Rel_ComprasVendasCfop.fr3");
const QString EntradasIcms = QStringLiteral("Entradas Icms");
const QString SaidasIcms = QStringLiteral("Saídas Icms");
const QString PisEntradas = QStringLiteral("Pis Entradas");
const QString CofinsEntradas = QStringLiteral("Cofins Entradas");
const QString PisSaidas = QStringLiteral("Pis Saídas");
const QString CofinsSaidas = QStringLiteral("Cofins Saídas");
// cst_piscofins of a product is a position in this list, not the code itself: 0 gives "01" and 4
// gives "06", because "05" is not listed. Inserting or sorting entries would change the code of
// every later position.
const QStringList CstPisCofins = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                  QStringLiteral("04"), QStringLiteral("06"), QStringLiteral("07"),
                                  QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("49"),
                                  QStringLiteral("99")};

// The statement of each group the grid shows.
compvend::Grupo grupoDe(const QString &tag)
{
    if (tag == EntradasIcms)
        return compvend::Grupo::EntradasIcms;
    if (tag == PisEntradas)
        return compvend::Grupo::PisEntradas;
    if (tag == CofinsEntradas)
        return compvend::Grupo::CofinsEntradas;
    if (tag == SaidasIcms)
        return compvend::Grupo::SaidasIcms;
    // PIS and COFINS sales share one statement; juntaGrupo tells them apart by the rate it
    // applies.
    return compvend::Grupo::PisCofinsSaidas;
}

// A null sum becomes zero. The text is in the staging table's own format, because the grid rows
// are later written there unchanged.
QString numero(const db::DbField &f)
{
    return report::StagingLocal::texto(f.IsNull() ? Money() : f.AsCurrency());
}

// value x rate / 100, cut (not rounded) to cents
Money truncado(Money valor, Money taxa)
{
    // Raw values carry four decimals. For 10.90 at 1.65 the product is 109000 x 16500 =
    // 1798500000, which divided by 100000000 gives 17 cents, or 0.17, where rounding would give
    // 0.18. The 128-bit type keeps the product of large values from overflowing.
    const __int128 p = __int128(valor.raw()) * taxa.raw(); // 1e-8
    const __int128 centavos = p / (__int128(100) * 1000000);  // to cents, over 100
    return Money::fromRaw(int64_t(centavos * 100));
}

// "dd/mm/yyyy" to the inverted date "yymmdd".
QString invertida(const QString &data)
{
    // "25/03/2024" becomes "240325". The positions are fixed, so the date must already have its
    // two-digit day and month and four-digit year.
    return data.mid(8, 2) + data.mid(3, 2) + data.left(2);
}
} // namespace

TfrmCompVendCfop::TfrmCompVendCfop(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório")})
{
    // The store list, date fields and print button come from the base window, as asked for in the
    // parts above; setupUi places them and creates only the grid.
    setupUi();
    connect(btnImprime, &QPushButton::clicked, this, &TfrmCompVendCfop::Btc1Click);
    connect(cmbLojas, &QComboBox::currentIndexChanged, this, &TfrmCompVendCfop::cb_LojaChange);
    FormCreate();
    OnKeyPress(edt_Inicial, &TfrmCompVendCfop::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmCompVendCfop::edt_InicialKeyPress);
}

TfrmCompVendCfop::~TfrmCompVendCfop() = default;

void TfrmCompVendCfop::setupUi()
{
    setObjectName(QStringLiteral("frmCompVendCfop"));
    setWindowTitle(QStringLiteral("Compra x Vendas por CFOP / CST - FIS001"));
    for (QLineEdit *e : {edt_Inicial, edt_Final})
        e->setFixedWidth(100);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid"));

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1, 1, 3);
    g->addWidget(lblInicio, 1, 0);
    g->addWidget(edt_Inicial, 1, 1);
    g->addWidget(lblFinal, 1, 2);
    g->addWidget(edt_Final, 1, 3);
    g->setColumnStretch(4, 1);
    g->addWidget(btnImprime, 1, 5);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid1, 1);
    resize(620, 420);
    limpaGrade();
}

void TfrmCompVendCfop::limpaGrade()
{
    StringGrid1->setRowCount(0);
    StringGrid1->setColCount(6);
    StringGrid1->setRowCount(10);
    // Type, product value, base, tax value, CFOP and CST: juntaGrupo fills the cells by this order
    // and the staging table is declared in it.
    const std::pair<const char *, int> cabecalho[] = {{" Tipo", 120}, {" Vl.Prod.", 90}, {" Base", 90},
                                                      {" Valor", 90}, {" Cfop", 60},     {" Cst", 60}};
    for (int c = 0; c < 6; ++c)
    {
        StringGrid1->setCells(c, 0, QString::fromUtf8(cabecalho[c].first));
        StringGrid1->setColWidth(c, cabecalho[c].second);
    }
}

// A row is free when its type cell is empty. With rows 1 to 3 filled the result is 4; with a full
// grid it equals RowCount, and the caller has to add the row.
int TfrmCompVendCfop::proximaLinha() const
{
    int r = 1;
    while (r < StringGrid1->RowCount() && !StringGrid1->Cells(0, r).isEmpty())
        ++r;
    return r;
}

void TfrmCompVendCfop::FormShow()
{
    // Clearing and filling the list would fire cb_LojaChange on half-built states, so signals are
    // held back and the handler is called once at the end.
    cmbLojas->blockSignals(true);
    cmbLojas->clear();
    // Entry 0 of the network's list is skipped.
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    // A single store is selected at once; with several, or none, nothing is selected and the user
    // has to choose.
    cmbLojas->setCurrentIndex(cmbLojas->count() == 1 ? 0 : -1);
    cmbLojas->blockSignals(false);
    cb_LojaChange();
    limpaGrade();
}

void TfrmCompVendCfop::cb_LojaChange()
{
    // The store code is the first two characters of the entry: "01 Centro" gives "01". Without a
    // selection it is empty, which Btc1Click refuses.
    pLoja = cmbLojas->currentIndex() < 0 ? QString() : cmbLojas->currentText().left(2);
}

void TfrmCompVendCfop::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    auto *e = qobject_cast<QLineEdit *>(Sender);
    // Reacts to Enter only (character 13); other keys pass untouched. Both date fields share this
    // handler, so the sender tells which one to format.
    if (!e || Key != QChar(13))
        return;
    e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

// Reads one group from the database and appends its rows under the tag lOp. Returns false when the
// database step failed, and the caller then stops.
bool TfrmCompVendCfop::juntaGrupo(const QString &lOp, const QString &ini, const QString &fim)
{
    return janelas::passoBanco(
        this,
        {.local = QStringLiteral("ExecSql GravaEanBanco, Desagregação ") + lOp,
         .texto = QStringLiteral("Problema na Gravação%1")},
        [&]
        {
            db::DbQuery q(&meios().banco.conexao());
            compvend::abreGrupo(q, grupoDe(lOp), ini, fim, pLoja);
            // Purchases by ICMS come first and start right below the header; each later group
            // continues after the last filled row. This relies on the grid having been cleared and
            // on that group being run first.
            int r = lOp == EntradasIcms ? 1 : proximaLinha();
            // Used only by the two sales groups for PIS and COFINS; the other groups bring their
            // tax value from the query.
            const Money taxa = lOp == PisSaidas ? pPis : pCofins;
            for (; !q.Eof(); q.Next(), ++r)
            {
                if (r >= StringGrid1->RowCount())
                    StringGrid1->setRowCount(r + 1);
                const auto f = [&q](const char *nome) { return q.FieldByName(QString::fromLatin1(nome)); };
                QStringList linha{lOp};
                if (lOp == EntradasIcms || lOp == SaidasIcms)
                {
                    // The sales statement has no base column, so the sold value fills both the
                    // value and the base cell. An empty CST is written as "00" for purchases only.
                    const bool e = lOp == EntradasIcms;
                    const QString cst = f("cst").AsString();
                    linha << numero(f(e ? "prod" : "vendas")) << numero(f(e ? "base" : "vendas"))
                          << numero(f(e ? "vlicms" : "vlicm")) << f("cfop").AsString()
                          << (e && cst.isEmpty() ? QStringLiteral("00") : cst);
                }
                else if (lOp == PisEntradas || lOp == CofinsEntradas)
                    linha << numero(f("prod")) << numero(f("base")) << numero(f("vlicms")) << QString()
                          << f(lOp == PisEntradas ? "cstpis" : "cstcofins").AsString();
                else
                {
                    // The tax is computed here on the group's total and cut once, not sale by
                    // sale.
                    const Money vendas = f("vendas").IsNull() ? Money() : f("vendas").AsCurrency();
                    const db::DbField idx = f("cst_piscofins");
                    // The null test comes first so that a product without a code shows a blank CST
                    // and is not read as position 0, which is "01". A position past the list also
                    // gives blank.
                    linha << numero(f("vendas")) << numero(f("vendas"))
                          << report::StagingLocal::texto(truncado(vendas, taxa)) << QString()
                          << (idx.IsNull() ? QString() : CstPisCofins.value(int(idx.AsInteger())));
                }
                StringGrid1->setRows(r, linha);
            }
            q.Close();
        });
}

// The order of the steps matters: inputs are checked before the grid is cleared, the grid is
// complete before the user is asked to print, and the staging table is created before that
// question.
void TfrmCompVendCfop::Btc1Click()
{
    if (cmbLojas->currentIndex() < 0 || pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    // Six digits are read as the Enter key reads them, day first.
    QString datas[2];
    QLineEdit *campos[2] = {edt_Inicial, edt_Final};
    for (int i = 0; i < 2; ++i)
    {
        const QString texto = campos[i]->text();
        datas[i] = TFuncGerais::Verifica_FormataData(texto);
        if (datas[i].isEmpty())
        {
            if (texto.trimmed().isEmpty())
                Mensagem(QStringLiteral("Data Inválida"));
            // The cursor goes to the field at fault and the loop stops, so the second date is not
            // looked at until the first one is good.
            campos[i]->setFocus();
            return;
        }
        campos[i]->setText(datas[i]);
    }
    const QString ini = invertida(datas[0]), fim = invertida(datas[1]);

    // Grid and rates are reset before connecting, so a failure leaves neither old rows nor the
    // rates of the store chosen before.
    limpaGrade();
    pPis = Money();
    pCofins = Money();
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        return;
    }
    QString regime;
    if (!janelas::passoBanco(this, {.local = QStringLiteral("Loja_Cnpj frm_CompVendCfop")},
                             [&] { regime = compvend::regime(meios().banco.conexao(), pLoja.toInt()); }))
        return;
    // Regime 3 takes the pisReal and cofReal rates and regime 2 the pisPresumido and cofPresumido
    // ones. For another value, or an unknown store, both stay zero and the PIS and COFINS sales
    // rows show a tax of zero.
    if (regime == u"3")
    {
        pPis = configuracao().pisReal;
        pCofins = configuracao().cofReal;
    }
    else if (regime == u"2")
    {
        pPis = configuracao().pisPresumido;
        pCofins = configuracao().cofPresumido;
    }
    for (const QString &tag : {EntradasIcms, SaidasIcms, PisEntradas, CofinsEntradas, PisSaidas, CofinsSaidas})
        if (!juntaGrupo(tag, ini, fim))
            return; // a failed group would print a partial comparison

    report::StagingLocal local(QStringLiteral("fiscal.db"), QStringLiteral("cfopcst"),
                               {{QStringLiteral("tp"), QStringLiteral("VARCHAR(20)")},
                                {QStringLiteral("vprod"), QStringLiteral("VARCHAR(18)")},
                                {QStringLiteral("baseicms"), QStringLiteral("VARCHAR(18)")},
                                {QStringLiteral("vlicms"), QStringLiteral("VARCHAR(18)")},
                                {QStringLiteral("cfop"), QStringLiteral("VARCHAR(04)")},
                                {QStringLiteral("cst"), QStringLiteral("VARCHAR(02)")}});
    local.setAvisoCriacao(QStringLiteral("Avise ao Suporte, Sqlite Local"));
    const auto falhou = [&](const QString &erro) {
        // An empty text means success. Otherwise the messages are shown and true tells the caller
        // to stop.
        if (erro.isEmpty())
            return false;
        for (const QString &caixa : local.caixas(erro))
            ui::showMessage(caixa, {}, ui::MsgKind::Plain, this);
        return true;
    };
    if (falhou(local.cria()))
        return;
    if (!Confirma(QStringLiteral("Podemos Imprimir ?")))
        return;
    // Every group the database filled, a zero base included (exempt purchases have none).
    QList<QStringList> linhas;
    // Starts below the header and skips rows with an empty type, which are the unused ones left
    // from the initial ten.
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        if (!StringGrid1->Cells(0, r).isEmpty())
            linhas << StringGrid1->Rows(r);
    if (falhou(local.enche(linhas)))
        return;

    const QString caminho = caminhoModelo(kModeloCompVendCfop, true);
    report::TableDataset dados(QStringLiteral("frxDBDataset1"), local.nomes());
    if (falhou(local.le(dados)))
        return;
    // The report keeps using a dataset that lives on this function's stack, so each way out from
    // here on must remove it first; a later run would otherwise find a dangling entry.
    frxReport1.addDataset(&dados);
    if (!frxReport1.loadFromFile(caminho))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão da Nota 3"));
        frxReport1.removeDataset(dados.name());
        return;
    }
    const QString loja = primeiraLoja();
    frxReport1.setVariable(QStringLiteral("Loja"), loja);
    frxReport1.setVariable(QStringLiteral("Cliente"), loja);
    versao(frxReport1);
    // When preparing fails the error is reported and no preview opens, but the flow still reaches
    // the removal of the dataset below.
    if (!frxReport1.prepare())
    {
        janelas::falhou(this,
                        {.local = QStringLiteral("Impressão Desmembramento "),
                         .texto = QStringLiteral("Problemas c/Reltório"),
                         .titulo = {},
                         .desconecta = false},
                        frxReport1.errorString());
    }
    else
        frxReport1.showPreview(this);
    frxReport1.removeDataset(dados.name());
}

void TfrmCompVendCfop::avisa(const QString &texto)
{
    Mensagem(texto);
}
