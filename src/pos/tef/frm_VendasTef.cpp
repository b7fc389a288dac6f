/*
 * Shows a store's card sales for one day in two windows and prints both. TfrmVendasTef lists one
 * total per card; a double click on a row hands its date, card and store to TfrmVendasTefData, a
 * modal window that lists the single transactions behind that total. Each window fills its grid
 * through its own database connection, and both print through frxReport11 of the report module.
 * The first report reads the module's open query, while the second is fed record by record from a
 * list in memory. Dates travel to the queries as yymmdd text and are turned into display form only
 * for the screen and the paper.
 */
#include "pos/tef/frm_VendasTef.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/report/ReportDataset.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/tef/dados/TefSql.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloVendasTef = QStringLiteral("Vendas TEF");
const QString ErroConexaoTef = QStringLiteral("Erro de Conexão c/ Servidor/Internet");

QString valor2(Money v)
{
    return br::formatFloat(QStringLiteral("0.#0"), v);
}
// A blank date, such as a missing due date, is returned as it is and never reaches the conversion.
QString dataCurta(const QString &yymmdd)
{
    return yymmdd.trimmed().isEmpty() ? yymmdd : TFuncGerais::RetornaStringData(yymmdd);
}
// The registry buttons stay at rest; only undo is offered.
void somenteConsulta(TCrudPadraoGrid *w)
{
    w->MudaEstado(janelas::Estado::Repouso);
    for (QToolButton *b : {w->btnNovo, w->btnEditar, w->btnDeletar, w->btnSalvar})
        b->hide();
}
} // namespace

TfrmVendasTef::TfrmVendasTef(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TCrudPadraoGrid(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    setObjectName(QStringLiteral("frmVendasTef"));
    setWindowTitle(QStringLiteral("Vendas TEF - Sintético TEF011"));
    resize(800, 560);
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(260);
    dtpData = new QDateEdit(relogio::hoje(), this);
    dtpData->setCalendarPopup(true);
    dtpData->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    btnBusca = new QPushButton(QStringLiteral("Busca"), this);
    btnImprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    edtTotal = new QLineEdit(QStringLiteral("0,00"), this);
    edtTotal->setReadOnly(true);
    edtTotal->setAlignment(Qt::AlignRight);
    lbl17 = new QLabel(this);
    lbl17->setMinimumWidth(260);
    // Must match the six titles of limpaGrade and the six values that btnBuscaClick writes in each
    // row.
    StringGrid->setColCount(6);
    pos::desenhaGrade(StringGrid);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Lojas:"), this), 0, 0);
    g->addWidget(cmbLojas, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data:"), this), 0, 2);
    g->addWidget(dtpData, 0, 3);
    g->addWidget(btnBusca, 0, 4);
    g->addWidget(btnImprime, 0, 5);
    g->setColumnStretch(1, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbl17);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total do TEF"), this));
    rodape->addWidget(edtTotal);
    layoutPrincipal()->addLayout(g);
    layoutPrincipal()->addWidget(StringGrid, 1);
    layoutPrincipal()->addLayout(rodape);
    limpaGrade();

    // The activated signal comes only from a choice by the user, so setCurrentIndex in the code
    // does not run the permission check; FormShow calls cmbLojasChange itself when it selects the
    // single store.
    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    // Rows of another date must not stay under the new one. This signal also fires when the code
    // changes the date, but not when the same date is set again.
    connect(dtpData, &QDateEdit::dateChanged, this, [this] { limpaGrade(); });
    connect(btnBusca, &QPushButton::clicked, this, [this] { btnBuscaClick(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    // The leading :: is needed because the inherited member StringGrid hides the class of the same
    // name.
    connect(StringGrid, &::StringGrid::celulaDuploClique, this, &TfrmVendasTef::StringGridDblClick);
    FormCreate();
}

TfrmVendasTef::~TfrmVendasTef() = default;

void TfrmVendasTef::closeEvent(QCloseEvent *event)
{
    pos::fechaJanela(this, meios().banco);
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmVendasTef::FormShow()
{
    somenteConsulta(this);
    pos::preencheLojas(cmbLojas, meios().sessao);
    dtpData->setDate(relogio::hoje());
    // Called explicitly because setDate emits no signal when the date is already today's, and rows
    // of an earlier showing would remain.
    limpaGrade();
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    // A user with a single store gets it selected at once, through the same check as a manual
    // choice, and goes straight to the date.
    if (cmbLojas->count() == 1)
    {
        cmbLojas->setCurrentIndex(0);
        cmbLojasChange();
        dtpData->setFocus();
    }
}

// Clears the rows together with the total and the record count, so the footer never shows figures
// of a search whose rows are gone. The 21 rows are the titles and 20 for sales; btnBuscaClick adds
// more when needed.
void TfrmVendasTef::limpaGrade()
{
    TFuncGerais::LimpaGrid(*StringGrid, 21);
    janelas::montaTitulos(StringGrid, {{"Id.", 50},
                                       {"Data efetiva", 80},
                                       {"Vencimento", 80},
                                       {"Valor total", 80},
                                       {"Cartão", 250},
                                       {"Loja", 170}});
    edtTotal->setText(QStringLiteral("0,00"));
    lbl17->clear();
}

// Keeps what comes before the first bar of the combo entry. The detail window reads the store
// number from the first two characters of this text, so an entry that begins with 03 gives store
// 3.
QString TfrmVendasTef::lojaTexto() const
{
    return cmbLojas->currentText().section(u'|', 0, 0).trimmed();
}

void TfrmVendasTef::cmbLojasChange()
{
    pLoja = pos::lojaEscolhida(cmbLojas);
    // A store the user may not use is deselected and pLoja emptied, so a later search or print
    // finds no store; the list then opens again for another choice.
    if (!pLoja.isEmpty() && !meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(pos::semPermissao(pLoja), QStringLiteral("Seleção de Loja"));
        cmbLojas->setCurrentIndex(-1);
        pLoja.clear();
        cmbLojas->showPopup();
        return;
    }
    limpaGrade();
}

void TfrmVendasTef::btnDesfazClick()
{
    limpaGrade();
    cmbLojas->setCurrentIndex(-1);
    pLoja.clear();
    dtpData->setDate(relogio::hoje());
}

void TfrmVendasTef::btnBuscaClick()
{
    // Read again from the combo rather than trusted from the last change, since searching without
    // a store must stop here.
    pLoja = pos::lojaEscolhida(cmbLojas);
    if (pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja."), TituloVendasTef);
        return;
    }
    limpaGrade();
    const QString data = br::formatDate(dtpData->date());
    int n = 0;
    Money total;
    janelas::passoBanco(this, {.local = QStringLiteral("Erro Select frm_VendasTef, CartaoSintetico")},
                        [&]
                        {
                            janelas::conecta(this);
                            for (const tef::VendaCartao &v : tef::vendasPorCartao(
                                     meios().banco.conexao(), pLoja.toInt(), dtpData->date().toString("yyMMdd")))
                            {
                                ++n;
                                // Row 0 holds the titles, so sale n goes to row n and the grid
                                // needs n + 1 rows: with 21 rows the 20th sale still fits and the
                                // 21st makes it 22.
                                if (n >= StringGrid->RowCount())
                                    StringGrid->setRowCount(n + 1);
                                // StringGridDblClick reads the date back from column 1 and the
                                // card from column 4, so these positions must change together with
                                // it. The query returns only card and total; the date and store
                                // come from the filters.
                                StringGrid->setRows(n, {QString(), data, data, valor2(v.total), v.cartao, lojaTexto()});
                                total += v.total;
                            }
                        });
    if (n == 0)
    {
        Mensagem(QStringLiteral("Não foram localizados registros para esta data e loja."), TituloVendasTef);
        return;
    }
    lbl17->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(n));
    edtTotal->setText(br::formatFloat(QStringLiteral("###,###,##0.00"), total));
}

void TfrmVendasTef::StringGridDblClick(int col, int row)
{
    // The title row and blank cells open nothing, which covers the filler rows and also the Id.
    // column, left empty by the search.
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(col, row).isEmpty())
        return;
    auto *d = new TfrmVendasTefData(this, m_faces);
    // The three fields must be set before execModal, because the window's FormShow uses them for
    // its query. The date has to be back in yymmdd form there: 05/03/2024 is asked for as 240305.
    d->dataSelForm = TFuncGerais::StrToDataInv(StringGrid->Cells(1, row));
    d->cartao = StringGrid->Cells(4, row);
    d->loja = lojaTexto();
    ui::execModal(d);
    // The window is also a child of this one; deleting it here frees it after each use instead of
    // keeping every opened one until the parent goes.
    delete d;
}

TfrmVendasTefData::TfrmVendasTefData(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TCrudPadraoGrid(parent, m), m_relatorio(m.relatorio)
{
    setObjectName(QStringLiteral("frmVendasTefData"));
    setWindowTitle(QStringLiteral("Vendas TEF analítico por data"));
    resize(620, 520);
    edtData = new QLineEdit(this);
    edtLoja = new QLineEdit(this);
    edtCartao = new QLineEdit(this);
    edtTotal = new QLineEdit(this);
    for (QLineEdit *e : {edtData, edtLoja, edtCartao, edtTotal})
        e->setReadOnly(true);
    lbl17 = new QLabel(this);
    lbl17->setMinimumWidth(260);
    btnImprime = new QPushButton(QStringLiteral("Imprimir"), this);
    btnImprime->setToolTip(QStringLiteral("Imprimir..."));
    // One column for each of the seven titles and values written by preenche.
    StringGrid->setColCount(7);
    pos::desenhaGrade(StringGrid);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Data da efetivação"), this), 0, 0);
    g->addWidget(edtData, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Loja"), this), 0, 2);
    g->addWidget(edtLoja, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Cartao"), this), 1, 0);
    g->addWidget(edtCartao, 1, 1);
    g->addWidget(btnImprime, 1, 3);
    g->setColumnStretch(3, 1);
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbl17);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total do TEF"), this));
    rodape->addWidget(edtTotal);
    layoutPrincipal()->addLayout(g);
    layoutPrincipal()->addWidget(StringGrid, 1);
    layoutPrincipal()->addLayout(rodape);
    FormCreate();
}

TfrmVendasTefData::~TfrmVendasTefData() = default;

void TfrmVendasTefData::FormShow()
{
    somenteConsulta(this);
    preenche();
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

// Runs the query for the date, card and store received from the summary window and adds up the
// values as the rows are written, so the total needs no second query. Without rows the count and
// the total are shown as zero.
void TfrmVendasTefData::preenche()
{
    TFuncGerais::LimpaGrid(*StringGrid, 21);
    janelas::montaTitulos(StringGrid, {{"PDV", 40},
                                       {"Autorização", 80},
                                       {"Efetivação", 80},
                                       {"Vencimento", 80},
                                       {"Nota", 80},
                                       {"Valor", 90},
                                       {"NSU", 70}});
    edtData->setText(dataCurta(dataSelForm));
    edtLoja->setText(loja);
    int n = 0;
    Money total;
    janelas::passoBanco(this, {.local = QStringLiteral("Erro Select frm_VendasTefData, CartaoAnalitico")},
                        [&]
                        {
                            janelas::conecta(this);
                            for (const tef::Transacao &t :
                                 tef::transacoes(meios().banco.conexao(), loja.left(2).toInt(), cartao, dataSelForm))
                            {
                                ++n;
                                // Grows the grid one row at a time once the 20 rows below the
                                // titles are used up.
                                if (n >= StringGrid->RowCount())
                                    StringGrid->setRowCount(n + 1);
                                StringGrid->setRows(n, {t.pdv, t.autorizacao, dataCurta(t.dataEfe),
                                                        dataCurta(t.dataVencto), t.nota, valor2(t.valor), t.nsu});
                                // The card shown is the one stored in the transactions; with no
                                // rows the field is not written.
                                edtCartao->setText(t.cartao);
                                total += t.valor;
                            }
                        });
    lbl17->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(n));
    edtTotal->setText(valor2(total));
}

void TfrmVendasTef::btnImprimeClick()
{
    pLoja = pos::lojaEscolhida(cmbLojas);
    if (pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja."), TituloVendasTef);
        return;
    }
    const QString modelo = QStringLiteral("Rel_Tef.fr3");
    const QString caminho = TDataModule1R::templatePath(modelo);
    // Only a template missing on disk goes through ChecaRelatorio. Its outcome is not looked at
    // here; loadFromFile below decides whether the report can go on.
    if (!QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, modelo, sessao().pastaVersao);
    bool achou = false;
    // The read connects the report module itself, so a failure has to disconnect it, which the
    // depois step does. The later early returns disconnect it on their own for the same reason.
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Erro Select RT021 \"Relatório de Vendas TEF – Sintético - VendasTEF.fr3"),
             .texto = ErroConexaoTef,
             .depois = [this] { m_relatorio.Desconecta(); },
             .desconecta = false},
            [&]
            {
                achou = tef::abreVendasPorCartao(m_relatorio, pLoja.toInt(),
                                                 dtpData->date().toString(QStringLiteral("yyMMdd")));
            }))
        return;
    if (!achou)
    {
        Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
        m_relatorio.Desconecta();
        return;
    }
    report::Report &rel = m_relatorio.frxReport11;
    if (!rel.loadFromFile(caminho))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório Rel_TEF Não Encontrado. Avise ao Suporte.\n"
                                "Relatório de Vendas TEF – Sintético - VendasTEF.fr3"));
        m_relatorio.Desconecta();
        return;
    }
    // The names are those the template looks up, so renaming one here means changing the template
    // too.
    rel.setVariable(QStringLiteral("LojaAtual"), lojaTexto());
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    rel.setVariable(QStringLiteral("DataIni"), br::formatDate(dtpData->date()));
    rel.setVariable(QStringLiteral("TotalRel"), edtTotal->text());
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString());
    // Has to come after prepare, since the template takes its rows from the module's query, which
    // must still be open then.
    tef::fechaRelatorio(m_relatorio);
}

// Reads the transactions again instead of copying the grid, because the report also needs the
// store's CNPJ. The rows come through the window's own connection, so the early returns have no
// report module to disconnect, unlike in the summary print.
void TfrmVendasTefData::btnImprimeClick()
{
    const QString modelo = TDataModule1R::templatePath(QStringLiteral("VendasTEFData.fr3"));
    listaRegistros.clear();
    QString cnpj;
    QList<tef::Transacao> transacoes;
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Erro Select RT022 \"Relatório de Vendas TEF – Analítico - VendasTEFData.fr3"),
             .texto = ErroConexaoTef,
             .desconecta = false},
            [&]
            {
                janelas::conecta(this);
                transacoes =
                    tef::transacoesDaLoja(meios().banco.conexao(), loja.left(2).toInt(), cartao, dataSelForm, cnpj);
            }))
        return;
    if (transacoes.isEmpty())
    {
        Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
        return;
    }
    // The position in this list is the number in the template's field name: element0 is the PDV,
    // element5 the value, element6 the NSU. The separator must be the same one that onGetValue
    // splits by. Dates stay in their stored form here and are formatted only when asked for.
    for (const tef::Transacao &t : transacoes)
        listaRegistros << QStringList{t.pdv, t.autorizacao, t.dataEfe, t.dataVencto, t.nota, valor2(t.valor), t.nsu}
                              .join(QStringLiteral(" | "));
    report::Report &rel = m_relatorio.frxReport11;
    if (!rel.loadFromFile(modelo))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório RT022 Não Encontrado. Avise ao Suporte.\n"
                                "Relatório de Vendas TEF – Analítico - VendasTEFData.fr3"));
        return;
    }
    // each record answers its fields; element7 the running total of the values printed so far
    report::UserDataset dados(QStringLiteral("frxUserDataSet1"));
    dados.setRecordCount(int(listaRegistros.size()));
    Money total;
    // Index of the last record already added to the total; -1 lets record 0 count.
    int somado = -1;
    dados.onGetValue = [&](const QString &campo) -> QVariant
    {
        const int rec = dados.RecNo();
        // A record number past the end gives an empty list, so its fields answer with empty text
        // instead of reading out of range.
        const QStringList f = rec < listaRegistros.size() ? listaRegistros[rec].split(QStringLiteral(" | ")) : QStringList();
        const int n = campo.startsWith(QLatin1String("element")) ? campo.mid(7).toInt() : -1;
        // Answered before the range check, because a record has only the fields 0 to 6 and 7 would
        // be refused there.
        if (n == 7)
            return valor2(total);
        if (n < 0 || n >= f.size())
            return QString();
        // The value is added when element5 is asked for, once per record however often that
        // happens. With 10,00 and 5,50, record 0 brings the total to 10,00, a second request
        // leaves it there, and record 1 makes it 15,50. Within a record, element7 includes the
        // current value only if element5 was asked for first.
        if (n == 5 && somado < rec)
        {
            total += TFuncGerais::moneyOf(f[5]);
            somado = rec;
        }
        if (n == 2 || n == 3)
            return dataCurta(f[n]);
        return f[n];
    };
    rel.addDataset(&dados);
    rel.setVariable(QStringLiteral("LojaAtual"), edtLoja->text());
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    rel.setVariable(QStringLiteral("DataIni"), edtData->text());
    // The length decides the mask: 14 characters are formatted as a CNPJ, 11 as a CPF, and any
    // other text, an empty one included, is printed as it came.
    rel.setVariable(QStringLiteral("Cnpj_cpf"), cnpj.size() == 14   ? TFuncGerais::mascaraCNPJ(cnpj)
                                               : cnpj.size() == 11 ? TFuncGerais::mascaraCPF(cnpj)
                                                                   : cnpj);
    rel.setVariable(QStringLiteral("Cartao"), cartao);
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString());
}
